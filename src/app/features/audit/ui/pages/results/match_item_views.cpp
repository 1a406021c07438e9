// The results page's views: loading, error, no scan and the main view with
// its title row, view selector, header row and bottom bar.
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/custom_button.h"
#include "core/widget/elided_label.h"
#include "core/widget/spinner.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/pages/results/match_item_parts.h"
#include "features/audit/ui/widgets/results/filter_button.h"
#include "features/audit/ui/widgets/results/result_card_rules.h"
#include "features/audit/ui/widgets/results/result_icons.h"
#include "features/audit/ui/widgets/results/scroll_paging.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"

namespace stocura::results {

using namespace scale_literals;
using namespace match_item_parts;
namespace colors = card_rules::StatusColors;

namespace {

// Renders the close icon at 24 scaled pixels and at the given widget's device pixel ratio, so it
// stays sharp on high-density screens.
QPixmap closePixmap(const QWidget* w) {
    const int side = qRound(24_r);
    return assetSvg(QStringLiteral("assets/svgs/Close.svg"), {side, side}, w->devicePixelRatioF());
}

// "G" in a small rounded box: the group entry of the view selector.
void paintGroupLetter(QPainter& p, const QRectF& box, const QColor& color) {
    // Changes the font and pen of the painter it is given, and they stay changed for whatever that
    // painter draws next. The letter is centred in the box and drawn in the colour passed in.
    QFont font = p.font();
    font.setPixelSize(qRound(16_sp));
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("G"));
}

// Adapts a `ResultIcon` to `FilterButton`'s painter signature. The icon is captured by value, and
// on each paint the pixmap is made at the box's size and the painting device's pixel ratio.
FilterButton::IconPainter iconPainter(ResultIcon icon) {
    return [icon](QPainter& p, const QRectF& box, const QColor& color) {
        const QSize side = box.size().toSize();
        p.drawPixmap(box.topLeft(), resultIcon(icon, side, color, p.device()->devicePixelRatioF()));
    };
}

}  // namespace

// The order of `addWidget` calls sets each view's index in the stack: loading 0, error 1, no scan
// 2, main 3.
void MatchItemPage::buildViews() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    views_ = new QStackedWidget(this);
    layout->addWidget(views_);

    // Loading.
    auto* loading = new QWidget();
    auto* loadingColumn = new QVBoxLayout(loading);
    // The stretches above and below centre the spinner and the two labels vertically.
    loadingColumn->addStretch();
    auto* spinner = new Spinner(AppColors::primary, 4.0, loading);
    spinner->setObjectName(QStringLiteral("ResultsLoadingSpinner"));
    loadingColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    loadingColumn->addSpacing(qRound(16_h));
    // Left empty here; it is the only label of the loading view kept in a member.
    loadingIdLabel_ = text(QString(), 16, QColor(), QFont::Medium, loading);
    loadingIdLabel_->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(loadingIdLabel_);
    QLabel* wait = text(QStringLiteral("Please wait..."), 14, kSubtleText, QFont::Normal, loading);
    wait->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(wait);
    loadingColumn->addStretch();
    views_->addWidget(buildStateView(QStringLiteral("Loading scan details..."), loading));

    // Error and no scan: icon, two lines, "go back".
    const auto problem = [this](ResultIcon icon, QColor color, const QString& bold, const QString& grey,
                                const QString& name) {
        auto* box = new QWidget();
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(qRound(24_w), 0, qRound(24_w), 0);
        column->addStretch();
        auto* picture = new QLabel(box);
        const int side = qRound(64_r);
        // The status icon is drawn at 64 scaled pixels in the colour given, at the page's pixel
        // ratio.
        picture->setPixmap(resultIcon(icon, {side, side}, color, devicePixelRatioF()));
        column->addWidget(picture, 0, Qt::AlignHCenter);
        column->addSpacing(qRound(16_h));
        QLabel* first = text(bold, 18, QColor(), QFont::Bold, box);
        first->setAlignment(Qt::AlignCenter);
        // Word wrap keeps long messages inside the 24-scaled side margins instead of widening the
        // page.
        first->setWordWrap(true);
        column->addWidget(first);
        column->addSpacing(qRound(8_h));
        QLabel* second = text(grey, 14, kSubtleText, QFont::Normal, box);
        second->setAlignment(Qt::AlignCenter);
        second->setWordWrap(true);
        column->addWidget(second);
        column->addSpacing(qRound(24_h));
        auto* back = new CustomButton(
            buttonLabel(QStringLiteral("ပြန်သွားရန်")), [this] { popPage(); },
            CustomButton::Options{200, 48, AppColors::primary, 3});
        back->setObjectName(name);
        column->addWidget(back, 0, Qt::AlignHCenter);
        column->addStretch();
        return box;
    };
    // The error view pairs the error icon with the missing-status colour, while the no-scan view
    // pairs the warning icon with `kWarning`. Each gets its own object name for its back button.
    views_->addWidget(
        buildStateView(QStringLiteral("Match Items"),
                       problem(ResultIcon::error, colors::missing, QStringLiteral("ဒေတာများရယူ၍မရပါ"),
                               QStringLiteral("ကျေးဇူးပြု၍ ထပ်မံကြိုးစားကြည့်ပါ"), QStringLiteral("ErrorGoBackButton"))));
    views_->addWidget(
        buildStateView(QStringLiteral("Match Items"),
                       problem(ResultIcon::warning, kWarning, QStringLiteral("ဒေတာများမတွေ့ပါ"),
                               QStringLiteral("ကျေးဇူးပြု၍ ပစ္စည်းများစကင်ဖတ်ပါ"), QStringLiteral("NoScanGoBackButton"))));
    // The main view is built last and gets index 3 in the stack.
    views_->addWidget(buildMainView());
}

// Wraps a centre widget with a top bar 56 scaled pixels high. The title takes stretch 1, which
// pins the close button to the right edge. The centre takes stretch 1 too, so it fills the height
// left under the bar.
QWidget* MatchItemPage::buildStateView(const QString& title, QWidget* centre) {
    auto* view = new QWidget();
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(view);
    bar->setFixedHeight(qRound(56_h));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(qRound(16_w), 0, qRound(8_w), 0);
    row->addWidget(text(title, 18, QColor(), QFont::Bold, bar), 1);
    QToolButton* close =
        iconButton(QStringLiteral("ResultsCloseButton"), closePixmap(this), QStringLiteral("Close"), bar);
    // Closing pops the page, the same as the back button in the problem views.
    connect(close, &QToolButton::clicked, this, [this] { popPage(); });
    row->addWidget(close);
    column->addWidget(bar);
    column->addWidget(centre, 1);
    return view;
}

// The column has zero spacing and its rows start with margins that `applyInsets` replaces on every
// resize. That keeps the horizontal insets tied to the current width.
QWidget* MatchItemPage::buildMainView() {
    auto* view = new QWidget();
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Title row: "Audit Result", the view selector, the export icons.
    titleRow_ = new QWidget(view);
    titleRow_->setFixedHeight(qRound(56_h));
    auto* titleLayout = new QHBoxLayout(titleRow_);
    titleLayout->setSpacing(qRound(12_w));
    // Shortened with an ellipsis when a narrow window leaves it no room.
    auto* title = new ElidedLabel(QStringLiteral("Audit Result"), Qt::ElideRight, titleRow_);
    title->setObjectName(QStringLiteral("ResultsTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(qRound(18_sp));
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    titleLayout->addWidget(title);
    // Stays empty here; `renderSelector` fills it with buttons and sets its style.
    selectorBox_ = new QWidget(titleRow_);
    selectorBox_->setObjectName(QStringLiteral("ViewSelector"));
    selectorBox_->setFixedHeight(qRound(36_h));
    // Its background comes from the style sheet set in `renderSelector` together with
    // `WA_StyledBackground`, not from palette filling.
    selectorBox_->setAutoFillBackground(false);
    selectorLayout_ = new QHBoxLayout(selectorBox_);
    selectorLayout_->setContentsMargins(qRound(3_w), qRound(3_h), qRound(3_w), qRound(3_h));
    selectorLayout_->setSpacing(qRound(2_w));
    titleLayout->addWidget(selectorBox_);
    titleLayout->addStretch(1);
    const int icon = qRound(24_r);
    auto* save = iconButton(QStringLiteral("SaveExportButton"),
                            resultIcon(ResultIcon::saveAlt, {icon, icon}, kIconGrey, devicePixelRatioF()),
                            QStringLiteral("Save"), titleRow_);
    // The click only starts the `onSavePressed` coroutine detached under a log label and returns
    // at once, so the UI is never blocked. Share works the same way.
    connect(save, &QToolButton::clicked, this,
            [this] { runDetached(onSavePressed(), QStringLiteral("results: save")); });
    saveButton_ = save;
    auto* share = iconButton(QStringLiteral("SaveExportAsButton"),
                             assetSvg(QStringLiteral("assets/svgs/share.svg"), {icon, icon}, devicePixelRatioF()),
                             QStringLiteral("Save as"), titleRow_);
    connect(share, &QToolButton::clicked, this,
            [this] { runDetached(onSharePressed(), QStringLiteral("results: save as")); });
    shareButton_ = share;
    titleLayout->addWidget(save);
    titleLayout->addWidget(share);
    column->addWidget(titleRow_);

    // The summary row sits between the title row and the header.
    column->addWidget(buildSummaryRow());

    // Header row.
    headerRow_ = new QWidget(view);
    auto* header = new QHBoxLayout(headerRow_);
    headerLeft_ = text(QStringLiteral("STOCK"), 12, kGreyText, QFont::Medium, headerRow_);
    headerRight_ = text(QStringLiteral("STATUS"), 12, kGreyText, QFont::Medium, headerRow_);
    header->addWidget(headerLeft_, 1);
    header->addWidget(headerRight_);
    column->addWidget(headerRow_);
    // The lists take stretch 1 and so receive all spare height, while the bottom bar keeps its
    // natural height.
    column->addWidget(buildLists(), 1);

    // Bottom bar.
    bottomBar_ = new QWidget(view);
    bottomBar_->setObjectName(QStringLiteral("ResultsBottomBar"));
    auto* bar = new QHBoxLayout(bottomBar_);
    // The bottom Back button calls `navigateBackToStockList`, not `popPage` as the state views'
    // buttons do.
    auto* back = new CustomOutlinedButton(
        buttonLabel(QStringLiteral("Back"), 14), [this] { navigateBackToStockList(); },
        CustomOutlinedButton::Options{120, 40, kBackBorder});
    back->setObjectName(QStringLiteral("ResultsBackButton"));
    bar->addWidget(back);
    bar->addStretch(1);
    // The exit button's content is a small row holding the label and a white 14-scaled logout
    // icon. It is built separately and handed to `CustomButton`.
    auto* exitContent = new QWidget();
    auto* exitRow = new QHBoxLayout(exitContent);
    exitRow->setContentsMargins(0, 0, 0, 0);
    exitRow->setSpacing(qRound(6_w));
    exitRow->addWidget(buttonLabel(QStringLiteral("Exit session"), 12));
    auto* logout = new QLabel(exitContent);
    const int side = qRound(14_r);
    logout->setPixmap(resultIcon(ResultIcon::logout, {side, side}, Qt::white, devicePixelRatioF()));
    exitRow->addWidget(logout);
    auto* exit = new CustomButton(
        exitContent, [this] { showExitSessionSheet(); }, CustomButton::Options{120, 40, kExitBlue, 3});
    exit->setObjectName(QStringLiteral("ExitSessionButton"));
    exitButton_ = exit;
    bar->addWidget(exit);
    column->addWidget(bottomBar_);
    return view;
}

// Fills the whole page white on every paint; the paint event itself is not used.
void MatchItemPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

// The base handler runs first, then the insets are recomputed for the new width.
void MatchItemPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyInsets();
}

// Returns early when the main view is not built yet. Otherwise every row gets the inset that
// `horizontalInset` derives from the current width. The summary row's sides are 4 scaled pixels
// narrower than the others.
void MatchItemPage::applyInsets() {
    if (!titleRow_) return;
    const double w = width();
    const int inset = qRound(horizontalInset(w, 16_w));
    const int outer = qRound(listOuterInset(w));
    titleRow_->layout()->setContentsMargins(inset, 0, inset, 0);
    summaryRow_->layout()->setContentsMargins(inset - qRound(4_w), qRound(4_h), inset - qRound(4_w), qRound(8_h));
    headerRow_->layout()->setContentsMargins(inset, qRound(4_h), inset, qRound(4_h));
    bottomBar_->layout()->setContentsMargins(inset, qRound(8_h), inset, qRound(12_h));
    // The list and each area column use the outer inset from `listOuterInset` rather than the row
    // inset.
    allList_->setSideInset(outer);
    for (QVBoxLayout* rows : areaRows_) rows->setContentsMargins(outer, 0, outer, 0);
    // Must run after the margins change: `fitSummaryRow` compares the cards' width plus these
    // margins with the page width to decide whether room is kept for the scroll bar.
    fitSummaryRow();
}

void MatchItemPage::renderSelector() {
    // Counts as present only when the data exists and is non-empty.
    const bool hasLocations = locationSummary_->state().data && !locationSummary_->state().data->empty();
    const bool hasGroups = groupSummary_->state().data && !groupSummary_->state().data->empty();
    // The key joins the current view with the two presence flags. The selector is rebuilt only
    // when the chosen view or the set of available views changes, not on every render.
    const QString key = QStringLiteral("%1%2%3").arg(static_cast<int>(view_)).arg(hasLocations).arg(hasGroups);
    if (key == selectorKey_) return;
    selectorKey_ = key;
    // The old buttons are deleted by `clearLayout` before the new ones are added.
    clearLayout(selectorLayout_);
    const auto add = [this](View v, FilterButton::IconPainter icon, const QString& name) {
        auto* button = new FilterButton(
            std::move(icon), view_ == v, [this, v] { selectView(v); }, selectorBox_);
        button->setObjectName(name);
        selectorLayout_->addWidget(button);
    };
    // "All" is always offered; the location and group buttons appear only when their summaries
    // have entries.
    add(View::all, iconPainter(ResultIcon::checkBoxOutline), QStringLiteral("ViewAllButton"));
    if (hasLocations) add(View::location, iconPainter(ResultIcon::locationPin), QStringLiteral("ViewLocationButton"));
    if (hasGroups) add(View::group, &paintGroupLetter, QStringLiteral("ViewGroupButton"));
    // Scoping the rule to `#ViewSelector` keeps the grey rounded background from cascading to the
    // child buttons. `WA_StyledBackground` is what makes a plain `QWidget` paint a style-sheet
    // background.
    selectorBox_->setStyleSheet(QStringLiteral("#ViewSelector { background: %1; border-radius: %2px; }")
                                    .arg(kSelectorBox.name())
                                    .arg(qRound(8_r)));
    selectorBox_->setAttribute(Qt::WA_StyledBackground, true);
}

// Choosing the view already shown does nothing; otherwise the whole page is re-rendered for the
// new view.
void MatchItemPage::selectView(View view) {
    if (view == view_) return;
    view_ = view;
    render();
    // The list now shown may need its next page at once.
    if (allPaging_ && view_ == View::all) allPaging_->contentGrew();
}

}  // namespace stocura::results
