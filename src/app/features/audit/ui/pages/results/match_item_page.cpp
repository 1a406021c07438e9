/*
 * Drives one scan's results page through four shown states. The constructor takes the five result
 * holders and redraws the whole page on any of their changes. On first show the route's arguments
 * give the scan id, or the current-scan provider does. A new id defers a holder reset to the first
 * frame, where the four fetches then start. render picks loading, error, no-scan or main from the
 * reset flag and the holder states. The navigation methods copy what they need before the page's
 * route is removed and finish in queued calls on a navigator.
 */
#include "features/audit/ui/pages/results/match_item_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>

#include "async/detached.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/routes/pop_scope.h"
#include "core/utils/content_width.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/post_frame_callback.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/provider/results/scan_results_log.h"
#include "features/audit/provider/results/scan_results_reset.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/pages/results/match_item_parts.h"
#include "features/home/provider/home_notifier.h"
#include "features/home/provider/home_providers.h"
#include "state/bind.h"

namespace stocura::results {

using namespace scale_literals;
using namespace match_item_parts;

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
    // When a back request reaches the pop scope without popping (didPop false), the page does its
    // own navigation to the stock list.
    popScope_ = new PopScope(this, false, [this](bool didPop) {
        if (!didPop) navigateBackToStockList();
    });
    // The widgets must exist before the bindings, since each bound change calls render, which uses
    // them.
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
    // The list's extra inset is the page inset minus 16 w, clamped at zero. When the inset is
    // exactly 16 w, or smaller, the result is 0.
    return std::clamp(horizontalInset(windowWidth, 16_w) - 16_w, 0.0, 9999.0);
}

// ---- taking the scan id

void MatchItemPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show reads the route; later shows keep the arguments and the loaded data.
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
    // The old id is dropped first, so missing arguments never leave a previous scan's id in place.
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
    // The reset and first-frame loads happen only for a different id. The view returns to "all",
    // and the all-list fetch may run again.
    if (scanId_ && scanId_ != lastScanId_) {
        scheduleResetScanProviders();
        lastScanId_ = scanId_;
        allListRequested_ = false;
        view_ = View::all;
        qCDebug(lcScanResults).noquote() << "Debug: About to fetch scan details for scanId: " +
                                                QString::number(*scanId_);
        QPointer<MatchItemPage> self(this);
        // The QPointer drops the callback if the page is destroyed before the frame.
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
    // std::exchange clears the flag and returns its old value, so each scheduled reset runs at
    // most once.
    if (!std::exchange(resetPending_, false)) return;
    resetScanResults(ProviderContainer::current());
}

void MatchItemPage::firstFrameLoads() {
    runPendingReset();
    // The pending reset runs even for a closed page; only the fetches are skipped.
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

// ---- drawing

void MatchItemPage::render() {
    const ScanDetailsState& d = details_->state();
    Shown next = Shown::main;
    // A pending reset counts as loading, so the previous scan's data is never drawn for the new
    // id. Loading is checked before error, and error before no-scan.
    if (resetPending_ || d.isLoading || statusSummary_->state().isLoading)
        next = Shown::loading;
    else if (d.error)
        next = Shown::error;
    else if (!scanId_)
        next = Shown::noScan;
    shown_ = next;
    if (next == Shown::loading) {
        // While the reset is pending, d.scanId may still be the old scan's, so the label uses the
        // page's own id.
        const auto id = resetPending_ ? scanId_ : d.scanId;
        loadingIdLabel_->setText(QStringLiteral("Loading scan details for ID: ") +
                                 (id ? QString::number(*id) : QStringLiteral("null")));
    }
    // views_ pages follow the Shown enum order.
    views_->setCurrentIndex(static_cast<int>(next));
    if (next == Shown::main) renderMain();
}

void MatchItemPage::renderMain() {
    const bool hasResponse = details_->state().response.has_value();
    // Save and share need the scan details response and stay hidden without it.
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

// ---- navigation

void MatchItemPage::popPage() {
    // This page's own route is removed, not simply the top route.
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
    // Runs after every needed value has been copied, because the page may be gone afterwards.
    // Filters and search run only when stockTakingId is set and their lists or keyword are
    // non-empty.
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
    // The confirmation holds only a QPointer, so confirming after the page is gone does nothing.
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
            // noRoute removes every route below, leaving the dashboard alone on the stack.
            root->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kDashboard), noRoute());
        },
        Qt::QueuedConnection);
}

}  // namespace stocura::results
