#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>
#include <vector>

#include "features/dashboard/ui/dashboard_tabs.h"
#include "state/event_stream.h"

class QStackedWidget;

namespace stocura {

class DashboardTabItem;
class HomeNotifier;
class LoadingOverlay;

// The main screen after sign-in: the tabs' pages side by side (only the
// current one visible; each keeps its state and scroll), a bottom bar below
// 900 logical pixels of width or a side rail from 900, a blocking barrier
// while a tab reports busy, and a confirmation before the back action leaves.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 900;
    static constexpr int kMaxWideWidth = 1280;

    // The page over the shared holders and rows of the current container.
    static DashboardPage* create(int initialIndex);

    DashboardPage(int initialIndex, std::shared_ptr<HomeNotifier> home, DashboardTabs tabs, DashboardExit exit,
                  QWidget* parent = nullptr);
    ~DashboardPage() override;

    int currentIndex() const { return currentIndex_; }
    bool isWide() const { return wide_; }
    bool isBusy() const;
    QWidget* tabPage(int index) const;
    QWidget* bottomBar() const { return bottomBar_; }
    QWidget* rail() const { return rail_; }
    QWidget* busyBarrier() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectTab(int index);
    void showCurrent();
    void relayout();
    void updateBusy();
    QCoro::Task<> confirmExit();

    std::shared_ptr<HomeNotifier> home_;
    DashboardTabs tabs_;
    DashboardExit exit_;
    int currentIndex_ = 0;
    bool wide_ = false;
    bool confirming_ = false;

    QStackedWidget* stack_;
    QWidget* bottomBar_;
    QWidget* rail_;
    QList<DashboardTabItem*> barItems_;
    QList<DashboardTabItem*> railItems_;
    std::vector<TabBusyFlag> busyFlags_;
    std::vector<Subscription> busySubscriptions_;
    QPointer<LoadingOverlay> barrier_;
};

}  // namespace stocura
