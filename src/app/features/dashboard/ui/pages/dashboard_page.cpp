/*
 * Builds the main screen from the rows given to it. Every tab's page goes into a QStackedWidget,
 * with two sets of DashboardTabItem buttons, one in the bottom bar and one in the rail, that
 * showCurrent keeps in step. relayout picks the bar or the rail from the window width and runs
 * again on every resize. Busy flags collected at construction drive updateBusy, which adds or
 * removes a LoadingOverlay barrier. A PopScope turns the back action into confirmExit's dialog,
 * and only a true result runs the exit action.
 */
#include "features/dashboard/ui/pages/dashboard_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/routes/pop_scope.h"
#include "core/theme/light_theme.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/post_frame_callback.h"
#include "core/widget/toast_overlay.h"
#include "features/dashboard/ui/widgets/dashboard_tab_item.h"
#include "features/home/provider/home_providers.h"

namespace stocura {

namespace {

// A bar with a thin line on one edge.
class EdgeLinedBar : public QWidget {
public:
    EdgeLinedBar(Qt::Edge edge, QColor line) : edge_(edge), line_(line) {
        // An opaque white background keeps the stacked pages from showing through the bar.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Only TopEdge draws a top line; any other edge draws the line on the right.
        if (edge_ == Qt::TopEdge)
            painter.fillRect(0, 0, width(), 1, line_);
        else
            painter.fillRect(width() - 1, 0, 1, height(), line_);
    }

private:
    Qt::Edge edge_;
    QColor line_;
};

QString itemName(const QString& prefix, const QString& label) {
    QString name = label;
    name.remove(QLatin1Char(' '));
    // Spaces are removed and a prefix is added: "RailTab" with "My Account" gives
    // "RailTabMyAccount".
    return prefix + name;
}

}  // namespace

DashboardPage* DashboardPage::create(int initialIndex) {
    // The rows and the exit action are copied from the current container when the page is created.
    return new DashboardPage(initialIndex, read(homeProvider), *read(dashboardTabsProvider),
                             *read(dashboardExitProvider));
}

DashboardPage::DashboardPage(int initialIndex, std::shared_ptr<HomeNotifier> home, DashboardTabs tabs,
                             DashboardExit exit, QWidget* parent)
    : QWidget(parent), home_(std::move(home)), tabs_(std::move(tabs)), exit_(std::move(exit)) {
    setObjectName(QStringLiteral("DashboardPage"));
    setAutoFillBackground(true);
    const int last = std::max(0, static_cast<int>(tabs_.size()) - 1);
    // Clamps the start index to the row count: with 2 rows, 5 becomes 1; with no rows it becomes
    // 0.
    currentIndex_ = std::clamp(initialIndex, 0, last);

    stack_ = new QStackedWidget(this);
    stack_->setObjectName(QStringLiteral("DashboardTabs"));
    for (const DashboardTab& tab : tabs_) {
        // A row without buildPage gets a blank page, so stack indices stay equal to row indices.
        QWidget* page = tab.buildPage ? tab.buildPage() : new QWidget();
        stack_->addWidget(page);
    }

    auto* bar = new EdgeLinedBar(Qt::TopEdge, AppColors::grey300);
    bottomBar_ = bar;
    bottomBar_->setObjectName(QStringLiteral("DashboardBottomBar"));
    bottomBar_->setParent(this);
    auto* barRow = new QHBoxLayout(bottomBar_);
    barRow->setContentsMargins(0, 1, 0, 0);
    barRow->setSpacing(0);

    auto* railBar = new EdgeLinedBar(Qt::RightEdge, AppColors::grey200);
    rail_ = railBar;
    rail_->setObjectName(QStringLiteral("DashboardRail"));
    rail_->setParent(this);
    auto* railColumn = new QVBoxLayout(rail_);
    railColumn->setContentsMargins(0, scaledH(16), 1, 0);
    railColumn->setSpacing(scaledH(8));

    // Each row gets one bar item and one rail item, both wired to selectTab with the same index,
    // so the two lists stay the same length.
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
        const DashboardTab& tab = tabs_[i];
        auto* barItem = new DashboardTabItem(tab.label, tab.iconAsset, tab.selectedIconAsset,
                                             DashboardTabItem::Style::BottomBar, bottomBar_);
        barItem->setObjectName(itemName(QStringLiteral("BottomTab"), tab.label));
        connect(barItem, &QAbstractButton::clicked, this, [this, i] { selectTab(i); });
        barRow->addWidget(barItem, 1);
        barItems_.append(barItem);
        auto* railItem =
            new DashboardTabItem(tab.label, tab.iconAsset, tab.selectedIconAsset, DashboardTabItem::Style::Rail, rail_);
        railItem->setObjectName(itemName(QStringLiteral("RailTab"), tab.label));
        connect(railItem, &QAbstractButton::clicked, this, [this, i] { selectTab(i); });
        railColumn->addWidget(railItem);
        railItems_.append(railItem);
    }
    railColumn->addStretch();

    for (const DashboardTab& tab : tabs_) {
        if (!tab.busy) continue;
        std::optional<TabBusyFlag> flag = tab.busy();
        // A flag without a value function is skipped entirely, even if it has a listener.
        if (!flag || !flag->value) continue;
        // The subscription is stored in a member, so the listening lasts as long as the page.
        if (flag->listen) busySubscriptions_.push_back(flag->listen([this] { updateBusy(); }));
        busyFlags_.push_back(std::move(*flag));
    }

    // The back action never removes the dashboard by itself.
    new PopScope(this, /*canPop=*/false, [this](bool didPop) {
        // A second back action while the dialog is open, or any back action while busy, is
        // ignored.
        if (didPop || confirming_ || isBusy()) return;
        runDetached(confirmExit(), QStringLiteral("confirm exit"));
    });

    // showCurrent may reset currentIndex_, relayout needs the items built, and updateBusy puts the
    // barrier up at once if a flag is already true.
    showCurrent();
    relayout();
    updateBusy();
    // Home data is loaded after the first frame, not during construction.
    addPostFrameCallback(this, [home = home_] { runDetached(home->load(), QStringLiteral("home load")); });
}

DashboardPage::~DashboardPage() = default;

QWidget* DashboardPage::tabPage(int index) const { return stack_->widget(index); }

QWidget* DashboardPage::busyBarrier() const { return barrier_.data(); }

bool DashboardPage::isBusy() const {
    return std::any_of(busyFlags_.begin(), busyFlags_.end(), [](const TabBusyFlag& f) { return f.value(); });
}

void DashboardPage::selectTab(int index) {
    // Out-of-range indices are ignored, so a stale index cannot clear the selection.
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    currentIndex_ = index;
    showCurrent();
    // The tap action runs even when the tab was already current, so tapping again reloads.
    if (auto action = tabs_[index].onTap) action();
}

void DashboardPage::showCurrent() {
    // Falls back to 0 if the stack is empty or the index is outside it.
    if (currentIndex_ < 0 || currentIndex_ >= stack_->count()) currentIndex_ = 0;
    stack_->setCurrentIndex(currentIndex_);
    for (int i = 0; i < barItems_.size(); ++i) {
        barItems_[i]->setSelected(i == currentIndex_);
        railItems_[i]->setSelected(i == currentIndex_);
    }
}

void DashboardPage::relayout() {
    // The layout follows the window, not this page: on a wide window the
    // rail and the content share at most kMaxWideWidth, centred.
    const int screen = window() ? window()->width() : width();
    wide_ = screen >= kWideFrom;
    const QRect area = rect();
    if (wide_) {
        bottomBar_->hide();
        rail_->show();
        const int content = std::min(area.width(), kMaxWideWidth);
        const int left = (area.width() - content) / 2;
        const int railWidth = std::min(content, scaledW(240));
        rail_->setGeometry(left, 0, railWidth, area.height());
        stack_->setGeometry(left + railWidth, 0, content - railWidth, area.height());
    } else {
        rail_->hide();
        bottomBar_->show();
        const int barHeight = scaledH(55);
        // The stack's height never goes negative when the page is shorter than the bar.
        stack_->setGeometry(0, 0, area.width(), std::max(0, area.height() - barHeight));
        bottomBar_->setGeometry(0, area.height() - barHeight, area.width(), barHeight);
    }
    if (barrier_) {
        barrier_->setGeometry(rect());
        // Raising again after new geometry keeps the barrier above the rail, the bar and the
        // pages.
        barrier_->raise();
    }
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void DashboardPage::updateBusy() {
    const bool busy = isBusy();
    if (busy && !barrier_) {
        barrier_ = new LoadingOverlay(this);
        barrier_->setObjectName(QStringLiteral("DashboardBusyBarrier"));
        barrier_->setGeometry(rect());
        barrier_->show();
        barrier_->raise();
        // The barrier takes focus so keys no longer reach the pages beneath it.
        barrier_->setFocus(Qt::OtherFocusReason);
    } else if (!busy && barrier_) {
        // Deleting the overlay nulls the QPointer, so the next busy spell creates a new barrier.
        delete barrier_.data();
    }
}

QCoro::Task<> DashboardPage::confirmExit() {
    // The page can be destroyed while the dialog is open; `shown` is checked after the await,
    // before any member is touched again.
    StillShown<DashboardPage> shown(this);
    // confirming_ makes the PopScope handler ignore further back actions until the dialog returns.
    confirming_ = true;
    QPointer<DashboardPage> self(this);
    const QList<PlatformDialogAction> actions = {
        {QStringLiteral("Cancel"),
         [self] {
             // Cancel pops with false and Exit pops with true.
             if (Navigator* navigator = Navigator::of(self)) navigator->pop(false);
         }},
        {QStringLiteral("Exit"),
         [self] {
             if (Navigator* navigator = Navigator::of(self)) navigator->pop(true);
         },
         /*isDestructive=*/true},
    };
    const QVariant result = co_await showPlatformDialog(
        this, QStringLiteral("Confirm exit"), QStringLiteral("Are you sure you want to leave the dashboard?"), actions);
    if (!shown) co_return;
    confirming_ = false;
    // Only a Bool true result exits; any other result, or an empty exitApplication, leaves the app
    // running.
    if (result.typeId() == QMetaType::Bool && result.toBool() && exit_.exitApplication) exit_.exitApplication(this);
}

}  // namespace stocura
