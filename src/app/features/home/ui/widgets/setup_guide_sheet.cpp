/*
 * Builds the "Questions?" sheet. A handle stays fixed at the top, and a scroll area below it holds
 * a centred title with a close button, a subtitle, and one tappable row per title from
 * guideTopicTitles(). Tapping a row opens guideTopicPage(topic) as another scroll-controlled modal
 * sheet with a transparent background. Topics are numbered from 1. The close button removes this
 * sheet from its navigator. SetupGuideSheet::open shows a freshly made sheet the same way, and
 * paintEvent supplies the white rounded surface that the transparent scroll area lets show
 * through.
 */
#include "features/home/ui/widgets/setup_guide_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_picture.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/sheet_handle.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "core/widget/top_rounded_rect.h"
#include "features/home/ui/widgets/guide_detail_page.h"

namespace stocura {

namespace {

// Title of a topic row, in design units.
constexpr double kTopicTitleSize = 15;

// The logo on a small light-blue rounded tile.
class LogoTile : public QWidget {
public:
    // Both sides use scaledW, so the tile stays square whatever the window's shape.
    LogoTile() { setFixedSize(scaledW(39), scaledW(39)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tile = AppColors::lightBlue;
        // The brand light blue at 10 % opacity, drawn without an outline.
        tile.setAlphaF(0.1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tile);
        painter.drawRoundedRect(QRectF(rect()), ResponsiveNum::r(8), ResponsiveNum::r(8));
        // The logo is inset by a fifth of the tile's width on each side. For example, a 39 px tile
        // gives an inset of 7 (integer division) and a 25 by 25 logo.
        const int inset = width() / 5;
        const QRect logo = rect().adjusted(inset, inset, -inset, -inset);
        // The picture is rendered at the logo's size and the device pixel ratio, so drawing at the
        // top-left fills the inset square.
        painter.drawPixmap(logo.topLeft(),
                           assetPicture(QStringLiteral("assets/images/logo.png"), logo.size(), devicePixelRatioF()));
    }
};

QFrame* divider() {
    QFrame* line = horizontalRule();
    line->setObjectName(QStringLiteral("TopicDivider"));
    return line;
}

}  // namespace

SetupGuideSheet::SetupGuideSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SetupGuideSheet"));
    auto* outer = new QVBoxLayout(this);
    // Only a 12 h top margin here; the scrolled column carries its own padding.
    outer->setContentsMargins(0, scaledH(12), 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new SheetHandle(40, 4, AppColors::grey300, this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SetupGuideScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width and never scrolls sideways, so long topic titles
    // wrap instead.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget();
    content->setAutoFillBackground(false);
    // Neither the content nor the viewport fills its background, so the white rounded surface from
    // paintEvent shows through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    const int pad = scaledW(16);
    column->setContentsMargins(pad, scaledH(12), pad, pad);
    column->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setSpacing(0);
    // An empty box as wide as the close button's side, so the title, centred in the stretch
    // between them, sits near the sheet's centre.
    auto* balance = new QWidget();
    balance->setFixedSize(scaledW(24), scaledW(24));
    header->addWidget(balance);
    QLabel* title =
        textLabel(QStringLiteral("Questions?"), TextStyle::appBarTitle, {.color = QColor(Qt::black), .wrap = false});
    title->setObjectName(QStringLiteral("SetupGuideTitle"));
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(title, 1);
    auto* closeIconLabel = new QLabel();
    const int side = scaledR(28);
    closeIconLabel->setPixmap(
        assetPicture(QStringLiteral("assets/svgs/Close.svg"), QSize(side, side), devicePixelRatioF()));
    // Without a navigator above the sheet, the tap does nothing.
    close_ = new TapArea(closeIconLabel, [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    });
    close_->setObjectName(QStringLiteral("SetupGuideCloseButton"));
    close_->setToolTip(QStringLiteral("Close"));
    header->addWidget(close_);
    column->addLayout(header);

    column->addSpacing(scaledH(16));
    QLabel* subtitle = textLabel(QStringLiteral("Get Quick tips"), TextStyle::bodyLarge,
                                 {.color = QColor(Qt::black), .weight = QFont::DemiBold, .wrap = false});
    subtitle->setObjectName(QStringLiteral("SetupGuideSubtitle"));
    column->addWidget(subtitle);
    column->addSpacing(scaledH(8));

    // The number of topic titles sets the number of rows. Each row's topic number comes from its
    // position.
    const QStringList titles = guideTopicTitles();
    for (int i = 0; i < titles.size(); ++i) {
        auto* row = new QWidget();
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, scaledH(12), 0, scaledH(12));
        h->setSpacing(scaledW(12));
        h->addWidget(new LogoTile());
        QLabel* label =
            textLabel(titles[i], kTopicTitleSize, {.color = AppColors::nearBlack, .weight = QFont::DemiBold});
        label->setObjectName(QStringLiteral("TopicTitle"));
        label->setWordWrap(true);
        h->addWidget(label, 1);
        auto* chevron = new QLabel();
        const int c = scaledR(20);
        chevron->setPixmap(chevronRightIcon(QSize(c, c), AppColors::grey600, devicePixelRatioF()));
        h->addWidget(chevron);
        // guideTopicPage counts from 1, so the first row opens topic 1.
        const int topic = i + 1;
        auto* entry = new TapArea(row, [this, topic] {
            // The factory runs each time a row is tapped, so every tap builds a new guide page.
            showPlatformModalBottomSheet(
                this, [topic] { return static_cast<QWidget*>(guideTopicPage(topic)); },
                ModalSheetOptions{.backgroundColor = Qt::transparent, .isScrollControlled = true});
        });
        // The names run "SetupGuideTopic1", "SetupGuideTopic2" and so on, in row order.
        entry->setObjectName(QStringLiteral("SetupGuideTopic%1").arg(topic));
        entries_.append(entry);
        column->addWidget(entry);
        // A divider follows every row, the last one included.
        column->addWidget(divider());
    }
    // The stretch keeps the rows at the top when the content is shorter than the viewport.
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
}

// A preferred height of a quarter of QWIDGETSIZE_MAX is far taller than any window, so the sheet
// asks for all the height it can get. The scroll area takes up the content that does not fit.
QSize SetupGuideSheet::sizeHint() const { return {360, QWIDGETSIZE_MAX / 4}; }

// White with a 20-unit top radius, scaled by ResponsiveNum::r.
void SetupGuideSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillTopRoundedRect(painter, QRectF(rect()), ResponsiveNum::r(20), Qt::white);
}

// Each call makes a new sheet inside the factory; no earlier sheet is reused.
void SetupGuideSheet::open(const QWidget* context) {
    showPlatformModalBottomSheet(
        context, [] { return static_cast<QWidget*>(new SetupGuideSheet()); },
        ModalSheetOptions{.backgroundColor = Qt::transparent, .isScrollControlled = true});
}

}  // namespace stocura
