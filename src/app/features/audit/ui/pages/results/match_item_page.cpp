#include "features/audit/ui/pages/results/match_item_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/routes/pop_scope.h"
#include "core/utils/content_width.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/custom_button.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/post_frame_callback.h"
#include "core/widget/refresh_indicator.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "core/widget/spinner.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/provider/results/scan_results_log.h"
#include "features/audit/provider/results/scan_results_reset.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/filter_button.h"
#include "features/audit/ui/widgets/results/filtered_items_sheet.h"
#include "features/audit/ui/widgets/results/location_group_stocks_sheet.h"
#include "features/audit/ui/widgets/results/result_card_rules.h"
#include "features/audit/ui/widgets/results/result_icons.h"
#include "features/audit/ui/widgets/results/scroll_paging.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"
#include "features/audit/ui/widgets/results/summary_card.h"
#include "features/audit/ui/widgets/results/unknown_rfids_sheet.h"
#include "features/home/provider/home_notifier.h"
#include "features/home/provider/home_providers.h"
#include "state/bind.h"

namespace stocura::results {

using namespace scale_literals;
namespace colors = card_rules::StatusColors;

namespace {

const QColor kGreyText{QRgb(0xFF9E9E9E)};
const QColor kSubtleText{QRgb(0xFF757575)};
const QColor kErrorText{QRgb(0xFFF44336)};
const QColor kSelectorBox{QRgb(0xFFEEEEEE)};
const QColor kIconGrey{QRgb(0xFF7F7F7F)};
const QColor kWarning{QRgb(0xFFFF9800)};
const QColor kBackBorder{QRgb(0xFFA3A3A3)};
const QColor kExitBlue{QRgb(0xFF007AFF)};
const QColor kDivider{QRgb(0xFFEEEEEE)};

QLabel* text(const QString& value, double size, QColor color = QColor(), QFont::Weight weight = QFont::Normal,
             QWidget* parent = nullptr) {
    auto* label = new QLabel(value, parent);
    QFont font = label->font();
    font.setPixelSize(qRound(ResponsiveNum::sp(size)));
    font.setWeight(weight);
    label->setFont(font);
    if (color.isValid()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, color);
        label->setPalette(pal);
    }
    return label;
}

QWidget* centredSpinner(const QString& name) {
    auto* box = new QWidget();
    auto* layout = new QVBoxLayout(box);
    auto* spinner = new Spinner(AppColors::primary, 3.0, box);
    spinner->setObjectName(name);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

QToolButton* iconButton(const QString& name, const QPixmap& icon, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(icon));
    button->setIconSize(icon.deviceIndependentSize().toSize());
    button->setToolTip(tip);
    return button;
}

QPixmap closePixmap(const QWidget* w) {
    const int side = qRound(24_r);
    return assetSvg(QStringLiteral("assets/svgs/Close.svg"), {side, side}, w->devicePixelRatioF());
}

// "G" in a small rounded box: the group entry of the view selector.
void paintGroupLetter(QPainter& p, const QRectF& box, const QColor& color) {
    QFont font = p.font();
    font.setPixelSize(qRound(16_sp));
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("G"));
}

FilterButton::IconPainter iconPainter(ResultIcon icon) {
    return [icon](QPainter& p, const QRectF& box, const QColor& color) {
        const QSize side = box.size().toSize();
        p.drawPixmap(box.topLeft(), resultIcon(icon, side, color, p.device()->devicePixelRatioF()));
    };
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) delete w;
        if (QLayout* inner = item->layout()) {
            clearLayout(inner);
            delete inner;
        }
        delete item;
    }
}

bool listedInAll(const StockItem& item) {
    if (!item.status) return false;
    const QString s = item.status->toLower();
    return s == QLatin1String("missing") || s == QLatin1String("match") || s == QLatin1String("matched");
}

}  // namespace

MatchItemPage::MatchItemPage(QWidget* parent)
    : QWidget(parent),
      details_(read(scanDetailsProvider)),
      allStocks_(read(allStocksScanDetailsProvider)),
      statusSummary_(read(scanStatusSummaryProvider)),
      locationSummary_(read(locationSummaryProvider)),
      groupSummary_(read(groupSummaryProvider)) {
    setObjectName(QStringLiteral("MatchItemPage"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    popScope_ = new PopScope(this, false, [this](bool didPop) {
        if (!didPop) navigateBackToStockList();
    });
    buildViews();
    const auto redraw = [this](const auto&) { render(); };
    bindState<ScanDetailsNotifier>(this, details_, redraw);
    bindState<ScanDetailsNotifier>(this, allStocks_, redraw);
    bindState<ScanStatusSummaryNotifier>(this, statusSummary_, redraw);
    bindState<LocationSummaryNotifier>(this, locationSummary_, redraw);
    bindState<GroupSummaryNotifier>(this, groupSummary_, redraw);
}

MatchItemPage::~MatchItemPage() = default;

// ---- width rules

double MatchItemPage::contentMaxWidth(double windowWidth) { return stocura::contentMaxWidth(windowWidth); }

double MatchItemPage::horizontalInset(double windowWidth, double base) {
    return stocura::horizontalInset(windowWidth, base);
}

double MatchItemPage::listOuterInset(double windowWidth) {
    return std::clamp(horizontalInset(windowWidth, 16_w) - 16_w, 0.0, 9999.0);
}

// ---- taking the scan id

void MatchItemPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!dependenciesRead_) {
        dependenciesRead_ = true;
        updateDependencies();
    }
}

void MatchItemPage::updateDependencies() {
    QVariant arguments;
    if (Navigator* navigator = Navigator::of(this)) {
        for (const RouteInfo& route : navigator->routes())
            if (route.widget == this && route.settings) arguments = route.settings->arguments;
    }
    args_ = MatchItemsArgs::fromMap(arguments.toMap());
    scanId_.reset();
    if (args_.scanId) scanId_ = *args_.scanId;
    qCDebug(lcScanResults).noquote() << "Debug: MatchItemPage received scanId: " +
                                            (scanId_ ? QString::number(*scanId_) : QStringLiteral("null"));
    qCDebug(lcScanResults).noquote() << "Debug: Route arguments: " << arguments;
    if (!scanId_) {
        if (const auto fallback = read(currentScanIdProvider)->state()) {
            scanId_ = *fallback;
            qCDebug(lcScanResults).noquote() << "Debug: Using scan ID from provider: " + QString::number(*fallback);
        }
    }
    if (scanId_ && scanId_ != lastScanId_) {
        scheduleResetScanProviders();
        lastScanId_ = scanId_;
        allListRequested_ = false;
        view_ = View::all;
        qCDebug(lcScanResults).noquote() << "Debug: About to fetch scan details for scanId: " +
                                                QString::number(*scanId_);
        QPointer<MatchItemPage> self(this);
        addPostFrameCallback(this, [self] {
            if (self) self->firstFrameLoads();
        });
    } else if (!scanId_) {
        qCDebug(lcScanResults).noquote() << "Debug: No scanId provided in route arguments or provider";
    }
    if (exitButton_) exitButton_->setVisible(!args_.hideExitSession);
    render();
}

void MatchItemPage::scheduleResetScanProviders() {
    // Not now: the page is being drawn for the new id. The first-frame loads
    // run it first, so it always completes before they start.
    resetPending_ = true;
}

void MatchItemPage::runPendingReset() {
    if (!std::exchange(resetPending_, false)) return;
    resetScanResults(ProviderContainer::current());
}

void MatchItemPage::firstFrameLoads() {
    runPendingReset();
    if (!scanId_ || isClosed(this)) return;
    const std::int64_t id = *scanId_;
    read(homeProvider)->setShowDashboard(true);
    runDetached(statusSummary_->fetchStatusSummary(id), QStringLiteral("results: status summary"));
    runDetached(locationSummary_->fetchLocationSummary(id), QStringLiteral("results: location summary"));
    runDetached(groupSummary_->fetchGroupSummary(id), QStringLiteral("results: group summary"));
    runDetached(details_->fetchScanDetails(id), QStringLiteral("results: scan details"));
    if (!listenerAttached_) {
        setupScrollListener();
        listenerAttached_ = true;
    }
    render();
}

void MatchItemPage::setupScrollListener() {
    allPaging_ = new ScrollPaging(allList_, [this] { checkLoadMore(); });
}

void MatchItemPage::checkLoadMore() {
    if (view_ != View::all || !scanId_ || shown_ != Shown::main) return;
    const ScanDetailsState& s = allStocks_->state();
    // Nothing to page before the first page is there.
    if (s.isLoading || s.allItems.isEmpty()) return;
    const QScrollBar* bar = allList_->verticalScrollBar();
    if (bar->value() < bar->maximum() - 200 || s.isLoadingMore || !s.hasMore) return;
    runDetached(allStocks_->loadMoreAllStocksByType(*scanId_), QStringLiteral("results: next page of all items"));
}

QCoro::Task<> MatchItemPage::fetchAllStocks() {
    if (!scanId_) co_return;
    const auto holder = allStocks_;
    co_await holder->fetchAllStocksByType(*scanId_);
}

// ---- building

void MatchItemPage::buildViews() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    views_ = new QStackedWidget(this);
    layout->addWidget(views_);

    // Loading.
    auto* loading = new QWidget();
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch();
    auto* spinner = new Spinner(AppColors::primary, 4.0, loading);
    spinner->setObjectName(QStringLiteral("ResultsLoadingSpinner"));
    loadingColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    loadingColumn->addSpacing(qRound(16_h));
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
        picture->setPixmap(resultIcon(icon, {side, side}, color, devicePixelRatioF()));
        column->addWidget(picture, 0, Qt::AlignHCenter);
        column->addSpacing(qRound(16_h));
        QLabel* first = text(bold, 18, QColor(), QFont::Bold, box);
        first->setAlignment(Qt::AlignCenter);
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
    views_->addWidget(
        buildStateView(QStringLiteral("Match Items"),
                       problem(ResultIcon::error, colors::missing, QStringLiteral("ဒေတာများရယူ၍မရပါ"),
                               QStringLiteral("ကျေးဇူးပြု၍ ထပ်မံကြိုးစားကြည့်ပါ"), QStringLiteral("ErrorGoBackButton"))));
    views_->addWidget(
        buildStateView(QStringLiteral("Match Items"),
                       problem(ResultIcon::warning, kWarning, QStringLiteral("ဒေတာများမတွေ့ပါ"),
                               QStringLiteral("ကျေးဇူးပြု၍ ပစ္စည်းများစကင်ဖတ်ပါ"), QStringLiteral("NoScanGoBackButton"))));
    views_->addWidget(buildMainView());
}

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
    connect(close, &QToolButton::clicked, this, [this] { popPage(); });
    row->addWidget(close);
    column->addWidget(bar);
    column->addWidget(centre, 1);
    return view;
}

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
    titleLayout->addWidget(text(QStringLiteral("Audit Result"), 18, QColor(), QFont::Bold, titleRow_));
    selectorBox_ = new QWidget(titleRow_);
    selectorBox_->setObjectName(QStringLiteral("ViewSelector"));
    selectorBox_->setFixedHeight(qRound(36_h));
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

    // Summary row, scrolling sideways.
    summaryScroll_ = new QScrollArea(view);
    summaryScroll_->setObjectName(QStringLiteral("SummaryRow"));
    summaryScroll_->setFrameShape(QFrame::NoFrame);
    summaryScroll_->setWidgetResizable(true);
    summaryScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summaryScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    summaryRow_ = new QWidget();
    new QHBoxLayout(summaryRow_);
    summaryScroll_->setWidget(summaryRow_);
    column->addWidget(summaryScroll_);

    // Header row.
    headerRow_ = new QWidget(view);
    auto* header = new QHBoxLayout(headerRow_);
    headerLeft_ = text(QStringLiteral("STOCK"), 12, kGreyText, QFont::Medium, headerRow_);
    headerRight_ = text(QStringLiteral("STATUS"), 12, kGreyText, QFont::Medium, headerRow_);
    header->addWidget(headerLeft_, 1);
    header->addWidget(headerRight_);
    column->addWidget(headerRow_);

    // The three lists.
    listStack_ = new QStackedWidget(view);
    allStack_ = new QStackedWidget();
    allStack_->addWidget(centredSpinner(QStringLiteral("AllListSpinner")));
    auto* errorBox = new QWidget();
    auto* errorColumn = new QVBoxLayout(errorBox);
    errorColumn->addStretch();
    allError_ = text(QString(), 14, kErrorText, QFont::Normal, errorBox);
    allError_->setObjectName(QStringLiteral("AllListError"));
    allError_->setAlignment(Qt::AlignCenter);
    allError_->setWordWrap(true);
    errorColumn->addWidget(allError_);
    errorColumn->addSpacing(qRound(12_h));
    auto* retry = new CustomButton(
        buttonLabel(QStringLiteral("Retry"), 14),
        [this] {
            allListRequested_ = true;
            runDetached(fetchAllStocks(), QStringLiteral("results: retry all items"));
        },
        CustomButton::Options{120, 40, AppColors::primary, 3});
    retry->setObjectName(QStringLiteral("AllListRetryButton"));
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    allStack_->addWidget(errorBox);
    QLabel* noItems = text(QStringLiteral("No items found"), 14, kSubtleText);
    noItems->setObjectName(QStringLiteral("AllListEmpty"));
    noItems->setAlignment(Qt::AlignCenter);
    allStack_->addWidget(noItems);
    allList_ = new StockCardList(
        [this](const StockItem& item) {
            ExpandableStockCard::Options options;
            options.margin = 4;
            options.tileInset = 12;
            return new ExpandableStockCard(
                item, allStocks_->state().fieldTitles, [](bool) {}, options);
        },
        &listedInAll);
    allList_->setObjectName(QStringLiteral("AllItemsList"));
    allRefresh_ = new RefreshIndicator(allList_, [this]() -> QCoro::Task<> {
        allListRequested_ = true;
        co_await fetchAllStocks();
    });
    allStack_->addWidget(allRefresh_);
    listStack_->addWidget(allStack_);

    for (int i = 0; i < 2; ++i) {
        const View areaView = i == 0 ? View::location : View::group;
        auto* stack = new QStackedWidget();
        stack->addWidget(
            centredSpinner(i == 0 ? QStringLiteral("LocationListSpinner") : QStringLiteral("GroupListSpinner")));
        areaMessage_[i] = text(QString(), 14, kSubtleText);
        areaMessage_[i]->setAlignment(Qt::AlignCenter);
        areaMessage_[i]->setWordWrap(true);
        stack->addWidget(areaMessage_[i]);
        areaScroll_[i] = new QScrollArea();
        areaScroll_[i]->setObjectName(i == 0 ? QStringLiteral("LocationList") : QStringLiteral("GroupList"));
        areaScroll_[i]->setFrameShape(QFrame::NoFrame);
        areaScroll_[i]->setWidgetResizable(true);
        areaScroll_[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* rows = new QWidget();
        rows->setObjectName(QStringLiteral("AreaRows"));
        rows->setStyleSheet(QStringLiteral("#AreaRows { background: white; }"));
        areaRows_[i] = new QVBoxLayout(rows);
        areaRows_[i]->setSpacing(0);
        areaScroll_[i]->setWidget(rows);
        auto* refresh = new RefreshIndicator(areaScroll_[i], [this, areaView]() -> QCoro::Task<> {
            if (!scanId_) co_return;
            const std::int64_t id = *scanId_;
            if (areaView == View::location) {
                const auto holder = locationSummary_;
                co_await holder->fetchLocationSummary(id);
            } else {
                const auto holder = groupSummary_;
                co_await holder->fetchGroupSummary(id);
            }
        });
        stack->addWidget(refresh);
        areaStack_[i] = stack;
        listStack_->addWidget(stack);
    }
    column->addWidget(listStack_, 1);

    // Bottom bar.
    bottomBar_ = new QWidget(view);
    bottomBar_->setObjectName(QStringLiteral("ResultsBottomBar"));
    auto* bar = new QHBoxLayout(bottomBar_);
    auto* back = new CustomOutlinedButton(
        buttonLabel(QStringLiteral("Back"), 14), [this] { navigateBackToStockList(); },
        CustomOutlinedButton::Options{120, 40, kBackBorder});
    back->setObjectName(QStringLiteral("ResultsBackButton"));
    bar->addWidget(back);
    bar->addStretch(1);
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

void MatchItemPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

void MatchItemPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyInsets();
}

void MatchItemPage::applyInsets() {
    if (!titleRow_) return;
    const double w = width();
    const int inset = qRound(horizontalInset(w, 16_w));
    const int outer = qRound(listOuterInset(w));
    titleRow_->layout()->setContentsMargins(inset, 0, inset, 0);
    summaryRow_->layout()->setContentsMargins(inset - qRound(4_w), qRound(4_h), inset - qRound(4_w), qRound(8_h));
    headerRow_->layout()->setContentsMargins(inset, qRound(4_h), inset, qRound(4_h));
    bottomBar_->layout()->setContentsMargins(inset, qRound(8_h), inset, qRound(12_h));
    allList_->setSideInset(outer);
    for (QVBoxLayout* rows : areaRows_) rows->setContentsMargins(outer, 0, outer, 0);
}

// ---- drawing

void MatchItemPage::render() {
    const ScanDetailsState& d = details_->state();
    Shown next = Shown::main;
    if (resetPending_ || d.isLoading || statusSummary_->state().isLoading)
        next = Shown::loading;
    else if (d.error)
        next = Shown::error;
    else if (!scanId_)
        next = Shown::noScan;
    shown_ = next;
    if (next == Shown::loading) {
        const auto id = resetPending_ ? scanId_ : d.scanId;
        loadingIdLabel_->setText(QStringLiteral("Loading scan details for ID: ") +
                                 (id ? QString::number(*id) : QStringLiteral("null")));
    }
    views_->setCurrentIndex(static_cast<int>(next));
    if (next == Shown::main) renderMain();
}

void MatchItemPage::renderMain() {
    const bool hasResponse = details_->state().response.has_value();
    saveButton_->setVisible(hasResponse);
    shareButton_->setVisible(hasResponse);
    exitButton_->setVisible(!args_.hideExitSession);
    renderSelector();
    renderSummaries();
    headerLeft_->setText(view_ == View::all        ? QStringLiteral("STOCK")
                         : view_ == View::location ? QStringLiteral("LOCATION")
                                                   : QStringLiteral("GROUP"));
    headerRight_->setText(view_ == View::all ? QStringLiteral("STATUS") : QStringLiteral("QTY"));
    listStack_->setCurrentIndex(static_cast<int>(view_));
    if (view_ == View::all)
        renderAllList();
    else
        renderAreaList(view_);
    applyInsets();
}

void MatchItemPage::renderSelector() {
    const bool hasLocations = locationSummary_->state().data && !locationSummary_->state().data->empty();
    const bool hasGroups = groupSummary_->state().data && !groupSummary_->state().data->empty();
    const QString key = QStringLiteral("%1%2%3").arg(static_cast<int>(view_)).arg(hasLocations).arg(hasGroups);
    if (key == selectorKey_) return;
    selectorKey_ = key;
    clearLayout(selectorLayout_);
    const auto add = [this](View v, FilterButton::IconPainter icon, const QString& name) {
        auto* button = new FilterButton(
            std::move(icon), view_ == v, [this, v] { selectView(v); }, selectorBox_);
        button->setObjectName(name);
        selectorLayout_->addWidget(button);
    };
    add(View::all, iconPainter(ResultIcon::checkBoxOutline), QStringLiteral("ViewAllButton"));
    if (hasLocations) add(View::location, iconPainter(ResultIcon::locationPin), QStringLiteral("ViewLocationButton"));
    if (hasGroups) add(View::group, &paintGroupLetter, QStringLiteral("ViewGroupButton"));
    selectorBox_->setStyleSheet(QStringLiteral("#ViewSelector { background: %1; border-radius: %2px; }")
                                    .arg(kSelectorBox.name())
                                    .arg(qRound(8_r)));
    selectorBox_->setAttribute(Qt::WA_StyledBackground, true);
}

void MatchItemPage::selectView(View view) {
    if (view == view_) return;
    view_ = view;
    render();
    // The list now shown may need its next page at once.
    if (allPaging_ && view_ == View::all) allPaging_->contentGrew();
}

void MatchItemPage::renderSummaries() {
    const auto& data = statusSummary_->state().data;
    const ScanStatusSummaryData counts = data.value_or(ScanStatusSummaryData{});
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(counts.expected)
                            .arg(counts.matched)
                            .arg(counts.missing)
                            .arg(counts.exceeded)
                            .arg(counts.unknown);
    if (key == summaryKey_) return;
    summaryKey_ = key;
    auto* row = static_cast<QHBoxLayout*>(summaryRow_->layout());
    clearLayout(row);
    struct Entry {
        const char* label;
        std::int64_t count;
        QColor color;
        const char* sheetTitle;
        std::optional<ItemStatus> status;
        const char* name;
    };
    const Entry entries[] = {
        {"Expected", counts.expected, QColor(QRgb(0xFF000000)), nullptr, std::nullopt, "ExpectedSummaryCard"},
        {"Match", counts.matched, colors::matched, "Match items", ItemStatus::match, "MatchSummaryCard"},
        {"Missing", counts.missing, colors::missing, "Missing items", ItemStatus::missing, "MissingSummaryCard"},
        {"Exceed", counts.exceeded, colors::exceeded, "Exceed items", ItemStatus::exceed, "ExceedSummaryCard"},
        {"Unknown", counts.unknown, colors::unknown, "Unknown items", std::nullopt, "UnknownSummaryCard"},
    };
    row->addStretch(1);
    int cardHeight = 0;
    int rowWidth = 0;
    for (const Entry& e : entries) {
        std::function<void()> onTap;
        if (e.sheetTitle && e.count > 0) {
            const QString title = QString::fromLatin1(e.sheetTitle);
            const std::optional<ItemStatus> status = e.status;
            onTap = [this, title, status] { showFilteredItemsSheet(title, status); };
        }
        auto* card =
            new SummaryCard(static_cast<int>(e.count), QString::fromLatin1(e.label), e.color, onTap, summaryRow_);
        card->setObjectName(QString::fromLatin1(e.name));
        // New children of a shown row are not shown yet, so the row's own
        // size hint leaves them out: measure the cards.
        cardHeight = std::max(cardHeight, card->sizeHint().height());
        rowWidth += card->sizeHint().width() + qRound(8_w);
        row->addWidget(card);
        row->addSpacing(qRound(8_w));
        row->addStretch(1);
    }
    const QMargins m = row->contentsMargins();
    const int bar =
        rowWidth + m.left() + m.right() > width() ? summaryScroll_->horizontalScrollBar()->sizeHint().height() : 0;
    summaryScroll_->setFixedHeight(cardHeight + m.top() + m.bottom() + bar);
}

void MatchItemPage::renderAllList() {
    const ScanDetailsState& s = allStocks_->state();
    if (!s.isLoading && s.allItems.isEmpty() && scanId_ && !allListRequested_) {
        allListRequested_ = true;
        QPointer<MatchItemPage> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self) runDetached(self->fetchAllStocks(), QStringLiteral("results: all items"));
            },
            Qt::QueuedConnection);
    }
    const bool none = s.allItems.isEmpty();
    if (s.isLoading && none) {
        allStack_->setCurrentIndex(0);
    } else if (s.error && none) {
        allError_->setText(QStringLiteral("Error: ") + *s.error);
        allStack_->setCurrentIndex(1);
    } else if (none) {
        allStack_->setCurrentIndex(2);
    } else {
        allStack_->setCurrentIndex(3);
    }
    const int added = allList_->sync(s.allItems);
    allList_->setLoadingMore(s.isLoadingMore && !none);
    if (added > 0 && allPaging_) allPaging_->contentGrew();
}

void MatchItemPage::renderAreaList(View view) {
    const int i = view == View::location ? 0 : 1;
    bool loading = false;
    std::optional<QString> error;
    std::vector<AreaSummaryItem> items;
    bool hasData = false;
    if (view == View::location) {
        const auto& s = locationSummary_->state();
        loading = s.isLoading;
        error = s.error;
        if (s.data) {
            hasData = true;
            items.assign(s.data->begin(), s.data->end());
        }
    } else {
        const auto& s = groupSummary_->state();
        loading = s.isLoading;
        error = s.error;
        if (s.data) {
            hasData = true;
            items.assign(s.data->begin(), s.data->end());
        }
    }
    if (loading) {
        areaStack_[i]->setCurrentIndex(0);
        return;
    }
    if (error || !hasData || items.empty()) {
        const QString message = error                    ? QStringLiteral("Error: ") + *error
                                : view == View::location ? QStringLiteral("No location data available")
                                                         : QStringLiteral("No group data available");
        areaMessage_[i]->setText(message);
        QPalette pal = areaMessage_[i]->palette();
        pal.setColor(QPalette::WindowText, error ? kErrorText : kSubtleText);
        areaMessage_[i]->setPalette(pal);
        areaStack_[i]->setCurrentIndex(1);
        return;
    }
    areaStack_[i]->setCurrentIndex(2);
    QString key;
    for (const AreaSummaryItem& item : items)
        key += QStringLiteral("%1|%2|%3|%4;")
                   .arg(item.id.value_or(-1))
                   .arg(item.name)
                   .arg(item.matched)
                   .arg(item.expected);
    if (key == areaKey_[i]) return;
    areaKey_[i] = key;
    clearLayout(areaRows_[i]);
    int index = 0;
    for (const AreaSummaryItem& item : items) {
        auto* row = new QToolButton();
        row->setObjectName(QStringLiteral("%1Row%2").arg(view == View::location ? "Location" : "Group").arg(index++));
        row->setAutoRaise(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->setMinimumHeight(qRound(52_h));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(qRound(16_w), 0, qRound(8_w), 0);
        QLabel* name = text(item.name, 15, QColor(), QFont::Medium, row);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(name, 1);
        const bool even = item.matched == item.expected;
        QLabel* qty = text(QStringLiteral("%1 / %2").arg(item.matched).arg(item.expected), 14,
                           even ? colors::matched : colors::missing, QFont::Medium, row);
        qty->setObjectName(QStringLiteral("AreaQuantity"));
        // Inside a button the palette colour gives way to the button's text colour.
        qty->setStyleSheet(QStringLiteral("color: %1;").arg((even ? colors::matched : colors::missing).name()));
        qty->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(qty);
        auto* chevron = new QLabel(row);
        const int side = qRound(20_r);
        chevron->setPixmap(resultIcon(ResultIcon::chevronRight, {side, side}, kGreyText, devicePixelRatioF()));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(chevron);
        const QString title = item.name;
        const std::optional<std::int64_t> id = item.id;
        connect(row, &QToolButton::clicked, this, [this, view, title, id] { openAreaSheet(view, title, id); });
        areaRows_[i]->addWidget(row);
        auto* divider = new QWidget();
        divider->setFixedHeight(1);
        divider->setAutoFillBackground(true);
        QPalette pal = divider->palette();
        pal.setColor(QPalette::Window, kDivider);
        divider->setPalette(pal);
        areaRows_[i]->addWidget(divider);
    }
    areaRows_[i]->addStretch(1);
}

// ---- sheets

void MatchItemPage::showFilteredItemsSheet(const QString& title, std::optional<ItemStatus> status) {
    if (!scanId_) return;
    QWidget* sheet = status ? static_cast<QWidget*>(new FilteredItemsSheet(title, *scanId_, itemStatusName(*status)))
                            : static_cast<QWidget*>(new UnknownRfidsSheet(title, *scanId_));
    showResultSheet(this, sheet);
}

void MatchItemPage::openAreaSheet(View view, const QString& name, std::optional<std::int64_t> id) {
    if (!scanId_ || !id) return;
    const bool location = view == View::location;
    showResultSheet(
        this, new LocationGroupStocksSheet(name, *scanId_, location ? id : std::nullopt, location ? std::nullopt : id));
}

// ---- navigation

void MatchItemPage::popPage() {
    if (Navigator* navigator = Navigator::of(this); navigator && navigator->canPop()) navigator->removeRoute(this);
}

void MatchItemPage::navigateBackToStockList() {
    if (isClosed(this)) return;
    // The page is gone after its pop: everything the later steps need is
    // taken now.
    QPointer<Navigator> root = Config::navigatorKey().currentState();
    const std::optional<int> stockTakingId = args_.stockTakingId;
    const QList<int> groupIds = args_.groupIds;
    const QList<int> locationIds = args_.locationIds;
    const QString keyword = args_.keyword.value_or(QString());
    ProviderContainer* container = &ProviderContainer::current();
    popPage();
    if (!root) return;
    QMetaObject::invokeMethod(
        root.data(),
        [root, stockTakingId, groupIds, locationIds, keyword, container] {
            if (!root) return;
            root->popUntil(isFirstRoute());
            if (!stockTakingId) return;
            root->pushNamed(QString::fromLatin1(Routes::kStockList),
                            QVariant::fromValue(StockListArgs{*stockTakingId, false}));
            const auto stockList = container->read(stock_list::stockListProvider(*stockTakingId));
            if (!groupIds.isEmpty() || !locationIds.isEmpty())
                runDetached(stockList->applyFilters(groupIds, locationIds), QStringLiteral("stock list: filters"));
            if (!keyword.isEmpty()) runDetached(stockList->search(keyword), QStringLiteral("stock list: search"));
        },
        Qt::QueuedConnection);
}

void MatchItemPage::showExitSessionSheet() {
    QPointer<MatchItemPage> self(this);
    showPlatformModalBottomSheet(this, [self] {
        return new ReusableConfirmationSheet(QStringLiteral("Exit scan session?"),
                                             QStringLiteral("All of the progress and data will be removed."),
                                             QStringLiteral("Exit"), true, [self] {
                                                 if (self) self->navigateBackToHome();
                                             });
    });
}

void MatchItemPage::navigateBackToHome() {
    if (isClosed(this)) return;
    // Closes the confirmation sheet on top of the page.
    if (Navigator* navigator = Navigator::of(this); navigator && navigator->canPop()) navigator->pop();
    QPointer<Navigator> root = Config::navigatorKey().currentState();
    ProviderContainer* container = &ProviderContainer::current();
    QPointer<MatchItemPage> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, root, container] {
            if (!self || isClosed(self) || !root) return;
            container->read(homeProvider)->setShowDashboard(true);
            root->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kDashboard), noRoute());
        },
        Qt::QueuedConnection);
}

}  // namespace stocura::results
