/*
 * Builds the home tab's dashboard column from a LastStockTakingViewModel. The column holds a
 * heading and intro, then a grey card with the stock-taking code, last-updated time, item count
 * and an "Open" link, then a "Check stock" button. After that come a "Last scan summary" row with
 * a "View" link, two count cards for matched and missing items, and an optional status tile.
 * buildLastStockTakingView makes every widget fresh and returns a view without a parent. Each
 * action is copied into its tap when the view is built, and readerConnected is read once. A change
 * in the model therefore shows only in a newly built view. RoundedCard paints the card
 * backgrounds, while arrowLink and countCard build repeated pieces.
 */
#include "features/home/ui/widgets/last_stock_taking_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/asset_picture.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {

// Title of a scan summary card, in design units.
constexpr double kSummaryTitleSize = 13;

// A rounded card: filled, optionally with a light grey border.
class RoundedCard : public QWidget {
public:
    // Holds only what it paints; the children are placed by whatever layout is set on the card.
    RoundedCard(QColor fill, bool bordered) : fill_(fill), bordered_(bordered) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A bordered card gets a stroke of w(1), but never thinner than 1 pixel, so it stays
        // visible in small windows. An unbordered card gets 0.
        const double border = bordered_ ? std::max(1.0, ResponsiveNum::w(1)) : 0;
        // The box is inset by half the stroke because the pen is centred on the path; without the
        // inset, half the border would fall outside the widget and be clipped. For example, a 1.5
        // stroke insets 0.75 on each side.
        const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        painter.setPen(bordered_ ? QPen(AppColors::grey300, border) : Qt::NoPen);
        painter.setBrush(fill_);
        painter.drawRoundedRect(box, ResponsiveNum::r(12), ResponsiveNum::r(12));
    }

private:
    QColor fill_;
    bool bordered_;
};

// "Open" / "View": bold blue text with the blue right-arrow picture.
TapArea* arrowLink(const QString& text, const QString& name, std::function<void()> onTap) {
    auto* row = new QWidget();
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(scaledW(4));
    h->addWidget(
        textLabel(text, TextStyle::bodyMedium, {.color = AppColors::primary, .weight = QFont::Bold, .wrap = false}));
    auto* arrow = new QLabel();
    const int side = scaledSp(20);
    arrow->setPixmap(
        assetPicture(QStringLiteral("assets/svgs/right-arrow.svg"), QSize(side, side), row->devicePixelRatioF()));
    h->addWidget(arrow);
    // The caller's name lets the link be found by object name, as the two call sites do with
    // "OpenStockListLink" and "ViewScanLink".
    auto* link = new TapArea(row, std::move(onTap));
    link->setObjectName(name);
    return link;
}

// A white bordered card with a coloured title and a bold count. The count label's name is the
// card's name plus "Count", for example "MatchItemsCard" becomes "MatchItemsCardCount".
QWidget* countCard(const QString& title, QColor color, int count, const QString& name) {
    auto* card = new RoundedCard(Qt::white, true);
    card->setObjectName(name);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(scaledW(12), scaledH(8), scaledW(12), scaledH(8));
    v->setSpacing(scaledH(2));
    v->addWidget(textLabel(title, kSummaryTitleSize, {.color = color, .weight = QFont::DemiBold, .wrap = false}));
    QLabel* value = textLabel(QString::number(count), TextStyle::headlineMedium,
                              {.color = QColor(Qt::black), .weight = QFont::Bold, .wrap = false});
    value->setObjectName(name + QStringLiteral("Count"));
    v->addWidget(value);
    return card;
}

}  // namespace

QWidget* buildLastStockTakingView(const LastStockTakingViewModel& model, QWidget* statusTile,
                                  const LastStockTakingViewActions& actions) {
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("HomeDashboardView"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addSpacing(scaledH(16));
    QLabel* heading = textLabel(QStringLiteral("Ready to Check Your Stock?"), TextStyle::headlineSmall,
                                {.color = QColor(Qt::black), .wrap = false});
    // The label is made with wrap off and then set to word-wrap, so a long heading breaks over
    // lines instead of widening the column.
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addSpacing(scaledH(8));
    QLabel* intro = textLabel(
        QStringLiteral("Your stock is ready to go! Connect your scanner and start checking for discrepancies."),
        TextStyle::bodyMedium, {.color = AppColors::nearBlack});
    intro->setWordWrap(true);
    column->addWidget(intro);

    column->addSpacing(scaledH(16));
    // A grey card without a border, unlike the white bordered count cards.
    auto* stockCard = new RoundedCard(AppColors::grey100, false);
    stockCard->setObjectName(QStringLiteral("LastStockTakingCard"));
    auto* sc = new QVBoxLayout(stockCard);
    const int pad = scaledW(16);
    sc->setContentsMargins(pad, pad, pad, pad);
    sc->setSpacing(scaledH(8));
    auto* top = new QHBoxLayout();
    QLabel* code = textLabel(model.code, TextStyle::titleMedium, {.color = QColor(Qt::black), .wrap = false});
    code->setObjectName(QStringLiteral("StockTakingCode"));
    // The code takes stretch 1, so the spare width goes to it and the time stays at the right
    // edge.
    top->addWidget(code, 1);
    QLabel* updated = textLabel(QStringLiteral("Last updated: ") + model.lastUpdated, TextStyle::bodySmall,
                                {.color = AppColors::grey700, .wrap = false});
    updated->setObjectName(QStringLiteral("LastUpdated"));
    top->addWidget(updated, 0, Qt::AlignRight | Qt::AlignVCenter);
    sc->addLayout(top);
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(scaledW(4));
    QLabel* count = textLabel(model.stockCount, TextStyle::headlineMedium,
                              {.color = QColor(Qt::black), .weight = QFont::Bold, .wrap = false});
    count->setObjectName(QStringLiteral("StockCount"));
    // Both labels use the baseline, so the large number and the smaller " items" sit on one text
    // line.
    bottom->addWidget(count, 0, Qt::AlignBaseline);
    QLabel* items =
        textLabel(QStringLiteral(" items"), TextStyle::bodyMedium, {.color = QColor(Qt::black), .wrap = false});
    items->setObjectName(QStringLiteral("StockCountUnit"));
    bottom->addWidget(items, 0, Qt::AlignBaseline);
    // The stretch pushes "Open" to the right edge of the card.
    bottom->addStretch();
    bottom->addWidget(arrowLink(QStringLiteral("Open"), QStringLiteral("OpenStockListLink"), actions.open), 0,
                      Qt::AlignVCenter);
    sc->addLayout(bottom);
    column->addWidget(stockCard);

    column->addSpacing(scaledH(16));
    auto* checkContent = new QWidget();
    auto* ch = new QHBoxLayout(checkContent);
    ch->setContentsMargins(0, 0, 0, 0);
    ch->setSpacing(scaledW(4));
    auto* scanIcon = new QLabel();
    const int icon = scaledR(22);
    scanIcon->setPixmap(
        assetPicture(QStringLiteral("assets/svgs/scan.svg"), QSize(icon, icon), view->devicePixelRatioF()));
    ch->addWidget(scanIcon);
    ch->addWidget(buttonLabel(QStringLiteral("Check stock"), 16, QFont::DemiBold, Qt::white));
    // Copied by value into the lambda, so the button keeps the state from build time. Both its
    // colour and whether a tap reaches checkStock depend on that state. An empty checkStock does
    // nothing even when connected.
    const bool connected = model.readerConnected;
    auto* check = new CustomButton(
        checkContent,
        [connected, action = actions.checkStock] {
            if (connected && action) action();
        },
        CustomButton::Options{.height = 48,
                              .backgroundColor = connected ? AppColors::primary : AppColors::inactiveButton,
                              .elevation = 3});
    check->setObjectName(QStringLiteral("CheckStockButton"));
    column->addWidget(check);

    column->addSpacing(scaledH(24));
    auto* summaryRow = new QHBoxLayout();
    summaryRow->addWidget(textLabel(QStringLiteral("Last scan summary"), TextStyle::bodyLarge,
                                    {.color = QColor(Qt::black), .weight = QFont::DemiBold, .wrap = false}),
                          1);
    // The title takes stretch 1, so "View" sits at the right.
    summaryRow->addWidget(arrowLink(QStringLiteral("View"), QStringLiteral("ViewScanLink"), actions.view));
    column->addLayout(summaryRow);

    column->addSpacing(scaledH(12));
    auto* counts = new QHBoxLayout();
    counts->setSpacing(scaledW(12));
    // Both cards have stretch 1, so they split the row's width equally, with 12 w between them.
    counts->addWidget(countCard(QStringLiteral("Match items"), AppColors::matchGreen, model.matchCount,
                                QStringLiteral("MatchItemsCard")),
                      1);
    counts->addWidget(countCard(QStringLiteral("Missing items"), AppColors::missingRed, model.missingCount,
                                QStringLiteral("MissingItemsCard")),
                      1);
    column->addLayout(counts);

    column->addSpacing(scaledH(24));
    // With no status tile, the two 24 h gaps still follow each other, leaving 48 h at the bottom.
    if (statusTile) column->addWidget(statusTile);
    column->addSpacing(scaledH(24));
    return view;
}

}  // namespace stocura
