#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "core/routes/navigator_observer.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/provider/stock_taking/stock_taking_list_notifier.h"

class QBoxLayout;
class QLabel;
class QStackedWidget;
class QAbstractButton;

namespace stocura {
class Navigator;
class RefreshIndicator;
class PopScope;
class LazyRowsView;
}  // namespace stocura

namespace stocura::stock_list {

class StockListNotifier;
class StockFiltersNotifier;
class StockRowsModel;
class ToolbarCircleButton;
class ClearBadge;
struct StockListState;

// "My Stocks": the paged stock of one stock taking, with its filters,
// server search and the hand-off to an audit. The rows, keyword and filters
// live in the holders of the id and outlive the page; when the page's route
// leaves the navigator's stack they are reset (and page 1 fetched again).
class StockListPage : public QWidget, private NavigatorObserver {
    Q_OBJECT
public:
    explicit StockListPage(StockListArgs args, QWidget* parent = nullptr);
    ~StockListPage() override;

    const StockListArgs& args() const { return args_; }
    bool scanOnly() const { return scanOnly_; }
    bool canReturnToReadyPage() const { return args_.fromHome && !scanOnly_; }
    // After a successful import or re-import from this page: no way back to
    // the home dashboard view any more.
    void enableScanOnly();

    QCoro::Task<> refreshAll();
    QCoro::Task<> showFilterSheet();
    QCoro::Task<> showSearchPage();
    void handleScanPressed();
    void handleSettingsPressed();
    // An entry of the actions menu by its value (1..4).
    void handleMenuEntry(int entry);
    void exitToHomeByMode();

    // Parts, for tests.
    ToolbarCircleButton* filterButton() const { return filter_; }
    ClearBadge* clearBadge() const { return badge_; }
    ToolbarCircleButton* searchButton() const { return search_; }
    ToolbarCircleButton* menuButton() const { return menu_; }
    LazyRowsView* listView() const { return view_; }
    StockRowsModel* rowsModel() const { return model_; }
    QWidget* bottomBar() const { return bottomBar_; }
    QAbstractButton* backButton() const { return back_; }
    // The window's back control in the app bar (shown while "Back" is not).
    QAbstractButton* windowBackButton() const { return windowBack_; }
    QAbstractButton* scanButton() const { return scan_; }
    QLabel* codeChip() const { return codeChip_; }
    QLabel* errorLabel() const { return error_; }
    RefreshIndicator* refreshIndicator() const { return refresh_; }
    QStackedWidget* body() const { return body_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render(const StockListState& state);
    void renderFilterButton(bool hasSelection);
    void renderCodeChip(const stock_taking::StockTakingListState& state);
    void applySizes();
    QWidget* buildAppBar();
    QWidget* buildBanner(const QString& keyword);
    QWidget* buildRow(int row);
    void showDeviceDialog(const QString& text);
    void resetWhenLeaving();
    bool isMyRoute(const RouteInfo& route) const;

    // NavigatorObserver: the route of this page left the stack.
    void didPop(const RouteInfo& route, const std::optional<RouteInfo>& previous) override;
    void didRemove(const RouteInfo& route, const std::optional<RouteInfo>& previous) override;
    void didReplace(const RouteInfo& newRoute, const RouteInfo& oldRoute) override;

    StockListArgs args_;
    bool scanOnly_ = false;
    bool reset_ = false;
    std::shared_ptr<StockListNotifier> list_;
    std::shared_ptr<StockFiltersNotifier> filters_;
    QPointer<Navigator> observed_;
    PopScope* popScope_ = nullptr;

    ToolbarCircleButton* filter_ = nullptr;
    ClearBadge* badge_ = nullptr;
    ToolbarCircleButton* search_ = nullptr;
    ToolbarCircleButton* menu_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* spinner_ = nullptr;
    StockRowsModel* model_ = nullptr;
    LazyRowsView* view_ = nullptr;
    RefreshIndicator* refresh_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QAbstractButton* back_ = nullptr;
    QAbstractButton* windowBack_ = nullptr;
    QBoxLayout* appBarRow_ = nullptr;
    QAbstractButton* scan_ = nullptr;
    QLabel* codeChip_ = nullptr;
    QString shownKeyword_;
    bool shownHasNext_ = false;
    bool shownEmpty_ = false;
};

}  // namespace stocura::stock_list
