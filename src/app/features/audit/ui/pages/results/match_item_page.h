#pragma once

#include <QByteArray>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "features/audit/data/models/results/item_status.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/provider/results/scan_result_providers.h"
#include "state/state_notifier.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace stocura {
class RefreshIndicator;
class PopScope;
}  // namespace stocura

namespace stocura::results {

class ScrollPaging;
class StockCardList;

// The page of "/match-items": one scan's results as the service evaluated
// them. It reads its argument map from its own route, clears the five
// result holders for a new scan id and loads them after its first frame;
// then shows summaries, the "all", location and group views, opens the
// result sheets, exports the spreadsheet and leads back to the stock list
// or out to the dashboard. The back action always goes back to the stock
// list (or the first route).
class MatchItemPage : public QWidget {
    Q_OBJECT
public:
    enum class View { all, location, group };
    enum class Shown { loading, error, noScan, main };

    explicit MatchItemPage(QWidget* parent = nullptr);
    ~MatchItemPage() override;

    // The dependency step: reads the route's argument map and, for a new
    // scan id, clears the holders and schedules the first loads.
    void updateDependencies();

    const MatchItemsArgs& arguments() const { return args_; }
    std::optional<std::int64_t> scanId() const { return scanId_; }
    View selectedView() const { return view_; }
    Shown shown() const { return shown_; }
    StockCardList* allList() const { return allList_; }

    // Content width rules of wide windows (W: the window's width).
    static double contentMaxWidth(double windowWidth);
    static double horizontalInset(double windowWidth, double base);
    static double listOuterInset(double windowWidth);

    // Export (the save and "Save as" icons).
    QCoro::Task<> onSavePressed();
    QCoro::Task<> onSharePressed();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildViews();
    QWidget* buildStateView(const QString& title, QWidget* centre);
    QWidget* buildMainView();
    QWidget* buildSummaryRow();
    QWidget* buildLists();
    void render();
    void renderMain();
    void renderSelector();
    void renderSummaries();
    void fitSummaryRow();
    QSize summaryCardsSize() const;  // the cards side by side, without margins
    void renderAllList();
    void renderAreaList(View view);
    void applyInsets();

    void scheduleResetScanProviders();
    void runPendingReset();
    void firstFrameLoads();
    void setupScrollListener();
    void checkLoadMore();
    QCoro::Task<> fetchAllStocks();
    void selectView(View view);
    void showFilteredItemsSheet(const QString& title, std::optional<ItemStatus> status);
    void openAreaSheet(View view, const QString& name, std::optional<std::int64_t> id);
    void popPage();
    void navigateBackToStockList();
    void showExitSessionSheet();
    void navigateBackToHome();

    // Export steps. They hold what they need themselves: a save goes on
    // when the page is left meanwhile.
    static QCoro::Task<QByteArray> exportScanBytes(std::shared_ptr<ScanDetailsNotifier> holder, std::int64_t scanId);
    QString buildExportFileName() const;
    static void showExportSavedPopup(const QString& path);
    static QCoro::Task<> openSavedExport(QString path);

    MatchItemsArgs args_;
    std::optional<std::int64_t> scanId_;
    std::optional<std::int64_t> lastScanId_;
    View view_ = View::all;
    Shown shown_ = Shown::loading;
    bool allListRequested_ = false;
    bool listenerAttached_ = false;
    bool resetPending_ = false;
    bool dependenciesRead_ = false;

    std::shared_ptr<ScanDetailsNotifier> details_;
    std::shared_ptr<ScanDetailsNotifier> allStocks_;
    std::shared_ptr<ScanStatusSummaryNotifier> statusSummary_;
    std::shared_ptr<LocationSummaryNotifier> locationSummary_;
    std::shared_ptr<GroupSummaryNotifier> groupSummary_;

    PopScope* popScope_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QLabel* loadingIdLabel_ = nullptr;
    // Main view parts.
    QWidget* titleRow_ = nullptr;
    QHBoxLayout* selectorLayout_ = nullptr;
    QWidget* selectorBox_ = nullptr;
    QAbstractButton* saveButton_ = nullptr;
    QAbstractButton* shareButton_ = nullptr;
    QScrollArea* summaryScroll_ = nullptr;
    QWidget* summaryRow_ = nullptr;
    QWidget* headerRow_ = nullptr;
    QLabel* headerLeft_ = nullptr;
    QLabel* headerRight_ = nullptr;
    QStackedWidget* listStack_ = nullptr;
    // "all": spinner, error with Retry, empty text, the list.
    QStackedWidget* allStack_ = nullptr;
    QLabel* allError_ = nullptr;
    StockCardList* allList_ = nullptr;
    RefreshIndicator* allRefresh_ = nullptr;
    ScrollPaging* allPaging_ = nullptr;
    // "location" and "group": spinner, message, rows.
    QStackedWidget* areaStack_[2] = {nullptr, nullptr};
    QLabel* areaMessage_[2] = {nullptr, nullptr};
    QScrollArea* areaScroll_[2] = {nullptr, nullptr};
    QVBoxLayout* areaRows_[2] = {nullptr, nullptr};
    QWidget* bottomBar_ = nullptr;
    QWidget* exitButton_ = nullptr;
    QString summaryKey_;
    QString selectorKey_;
    QString areaKey_[2];
};

}  // namespace stocura::results
