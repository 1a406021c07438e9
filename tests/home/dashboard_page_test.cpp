// The dashboard through clicks and keys: which tab opens, the home load
// after the first frame, tab taps, the layout across 900 logical pixels,
// the busy barrier and the exit confirmation.
#include <QAbstractButton>
#include <QPushButton>

#include "async/detached.h"
#include "core/widget/platform_dialog.h"
#include "features/auth/provider/auth_notifier.h"
#include "features/auth/provider/auth_providers.h"
#include "features/dashboard/ui/pages/dashboard_page.h"
#include "features/home/ui/pages/home_page.h"
#include "home/page_fixture.h"
#include "state/state_notifier.h"

namespace stocura::testing {
namespace {

// Drives DashboardPage through the navigator with real clicks, keys and resizes, against a test
// service that answers GET /api/home with kHomeData. SetUp replaces the My Account tab row with a
// probe page, a counting tap action and a busy flag backed by the fixture's own ValueNotifier. It
// also swaps the exit hook for a counter, so each test can watch tab actions, clicks and exits
// without the real account page. The dashboard reads the busy flag through a getter and watches it
// through a listener that only forwards the change. Tests count home requests after a settle delay
// to show which actions reload home.
const std::string kHomeData = R"({"last_stock_taking": {"id": 4, "code": "ST-4", "stock_count": 120}})";

class DashboardTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        service.on("GET", "/api/home", TestService::envelope(kHomeData));
        DashboardTabs tabs = defaultDashboardTabs();
        // Tab 1 (My Account) is replaced with a plain widget holding one button, so that clicks
        // reaching the page can be counted in accountClicks.
        tabs[1].buildPage = [this] {
            auto* page = new QWidget();
            page->setObjectName(QStringLiteral("AccountProbe"));
            auto* button = new QPushButton(QStringLiteral("Sign out"), page);
            button->setObjectName(QStringLiteral("AccountProbeButton"));
            QObject::connect(button, &QPushButton::clicked, [this] { ++accountClicks; });
            return page;
        };
        // onTap counts every tap on the My Account tab, including taps while it is already
        // selected.
        tabs[1].onTap = [this] { ++accountTaps; };
        // Pairs a reader of busy's current value with a subscribe call. The listener ignores both
        // values and only tells the dashboard to read the flag again, and the Subscription it
        // returns goes back to the dashboard.
        tabs[1].busy = [this]() -> std::optional<TabBusyFlag> {
            return TabBusyFlag{[this] { return busy->state(); },
                               [this](std::function<void()> changed) {
                                   return busy->listen([changed](const bool&, const bool&) { changed(); });
                               }};
        };
        // The providers are overridden before any page opens, so each dashboard built in a test
        // reads these tabs and this exit hook.
        env.container().overrideWithValue(dashboardTabsProvider, std::make_shared<DashboardTabs>(tabs));
        env.container().overrideWithValue(
            dashboardExitProvider, std::make_shared<DashboardExit>(DashboardExit{[this](QWidget*) { ++exits; }}));
    }

    DashboardPage* dashboard() const { return qobject_cast<DashboardPage*>(navigator->currentPage()); }
    // Waits for the home requests to arrive and a little longer for strays.
    int settledHomeRequests(int expected) {
        // The total is returned after the wait, so a test can check both that a load happened and
        // that no extra one followed, as with 2 after a home tap.
        service.waitForRequests(expected);
        drain(150);
        return service.requestCount();
    }
    DialogRoute* dialog() const { return qobject_cast<DialogRoute*>(navigator->topWidget()); }
    void pressKey(Qt::Key key) {
        // Keys go to the focused widget, which is where a user's keys would go; with nothing
        // focused, the dashboard itself gets them.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dashboard();
        QTest::keyClick(target, key);
        drain();
    }

    std::shared_ptr<ValueNotifier<bool>> busy = std::make_shared<ValueNotifier<bool>>(false);
    int accountTaps = 0;
    int accountClicks = 0;
    int exits = 0;
};

struct IndexCase {
    const char* label;
    QVariant argument;
    int expected;
};
// Uses each case's label as its name in the test output.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.label; }

class DashboardIndex : public DashboardTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(DashboardIndex, OpensTheClampedTab) {
    // The argument is a bare index, nothing, or a map with initialIndex. The cases expect 5 to
    // give tab 1 and -3 to give tab 0.
    open(QStringLiteral("/dashboard"), GetParam().argument);
    ASSERT_NE(dashboard(), nullptr);
    EXPECT_EQ(dashboard()->currentIndex(), GetParam().expected);
    QWidget* shown = dashboard()->tabPage(GetParam().expected);
    EXPECT_TRUE(shown->isVisible());
    // With two tabs, 1 - expected is the other tab, and it must stay hidden.
    EXPECT_FALSE(dashboard()->tabPage(1 - GetParam().expected)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, DashboardIndex,
                         ::testing::Values(IndexCase{"five opens my account", 5, 1},
                                           IndexCase{"minus three opens home", -3, 0},
                                           IndexCase{"none opens home", QVariant(), 0},
                                           IndexCase{"one opens my account", 1, 1},
                                           IndexCase{"map with index", QVariantMap{{"initialIndex", 1}}, 1}));

TEST_F(DashboardTest, StartingOnMyAccountLoadsHomeOnceAfterTheFirstFrameAndRunsNoTabAction) {
    open(QStringLiteral("/dashboard"), 1);
    // Opening on tab 1 still loads home exactly once, and opening does not count as a tap on My
    // Account.
    EXPECT_EQ(settledHomeRequests(1), 1);
    EXPECT_EQ(accountTaps, 0);
    // The home page, though hidden, drew the reply.
    auto* home = qobject_cast<HomePage*>(dashboard()->tabPage(0));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->currentView(), QStringLiteral("welcome"));
}

TEST_F(DashboardTest, TabTapsRunTheirRowsActionAlsoOnTheSelectedTab) {
    open(QStringLiteral("/dashboard"));
    ASSERT_EQ(settledHomeRequests(1), 1);
    click(find(QStringLiteral("BottomTabHome")));
    // Tapping the Home tab while it is already selected runs its action again, which is the second
    // home load.
    EXPECT_EQ(settledHomeRequests(2), 2);
    EXPECT_EQ(dashboard()->currentIndex(), 0);

    click(find(QStringLiteral("BottomTabMyAccount")));
    click(find(QStringLiteral("BottomTabMyAccount")));
    EXPECT_EQ(accountTaps, 2);
    EXPECT_EQ(dashboard()->currentIndex(), 1);
    // The two taps on My Account run its counting action twice without loading home again, so the
    // count stays at 2.
    EXPECT_EQ(settledHomeRequests(2), 2);
}

TEST_F(DashboardTest, ResizeAcross900SwapsBarAndRailAndKeepsTheTab) {
    open(QStringLiteral("/dashboard"), 1);
    EXPECT_FALSE(dashboard()->isWide());
    EXPECT_TRUE(dashboard()->bottomBar()->isVisible());
    EXPECT_FALSE(dashboard()->rail()->isVisible());
    screenshot(QStringLiteral("dashboard_narrow"));

    // 1000 is past the 900 logical pixel threshold, so the bottom bar gives way to the rail and
    // the selected tab stays.
    root->resize(1000, 720);
    drain();
    EXPECT_TRUE(dashboard()->isWide());
    EXPECT_FALSE(dashboard()->bottomBar()->isVisible());
    EXPECT_TRUE(dashboard()->rail()->isVisible());
    EXPECT_EQ(dashboard()->currentIndex(), 1);
    EXPECT_TRUE(dashboard()->tabPage(1)->isVisible());
    click(find(QStringLiteral("RailTabHome")));
    EXPECT_EQ(dashboard()->currentIndex(), 0);
    // The Home rail tap loads home a second time; waiting for that request here keeps it from
    // landing in the later steps.
    settledHomeRequests(2);
    screenshot(QStringLiteral("dashboard_wide"));

    // Wider than 1280: rail and content stay within 1280, centred.
    root->resize(1600, 720);
    drain();
    // With the content capped at 1280 and centred in 1600, the rail starts at (1600 - 1280) / 2 =
    // 160.
    EXPECT_EQ(dashboard()->rail()->x(), (1600 - 1280) / 2);

    // 899 is one pixel below the threshold, so the layout goes back to narrow and keeps the Home
    // tab chosen on the rail.
    root->resize(899, 720);
    drain();
    EXPECT_FALSE(dashboard()->isWide());
    EXPECT_TRUE(dashboard()->bottomBar()->isVisible());
    EXPECT_EQ(dashboard()->currentIndex(), 0);
}

TEST_F(DashboardTest, WhileBusyNothingGetsThroughAndTheSpinnerShows) {
    open(QStringLiteral("/dashboard"), 1);
    settledHomeRequests(1);
    busy->set(true);
    drain();
    QWidget* barrier = dashboard()->busyBarrier();
    ASSERT_NE(barrier, nullptr);
    EXPECT_TRUE(barrier->isVisible());
    // The barrier covers the whole dashboard rectangle, so no point of it is left uncovered.
    EXPECT_EQ(barrier->geometry(), dashboard()->rect());
    EXPECT_NE(barrier->findChild<QWidget*>(), nullptr);  // the spinner
    screenshot(QStringLiteral("dashboard_busy"));

    // Each input below would otherwise click the probe, switch tabs, open the exit dialog or move
    // focus; the checks after them show that none had any effect.
    tapThroughWindow(find(QStringLiteral("AccountProbeButton")));
    tapThroughWindow(find(QStringLiteral("BottomTabHome")));
    pressKey(Qt::Key_Escape);
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Space);
    QTest::mouseClick(dashboard(), Qt::BackButton, {}, QPoint(20, 20));
    drain();
    EXPECT_EQ(accountClicks, 0);
    EXPECT_EQ(dashboard()->currentIndex(), 1);
    EXPECT_EQ(dialog(), nullptr);
    // The blocked Home tab tap caused no home reload.
    EXPECT_EQ(settledHomeRequests(1), 1);

    busy->set(false);
    drain();
    // Once the flag drops, the barrier is gone rather than hidden, and the same tap now reaches
    // the probe.
    EXPECT_EQ(dashboard()->busyBarrier(), nullptr);
    tapThroughWindow(find(QStringLiteral("AccountProbeButton")));
    EXPECT_EQ(accountClicks, 1);
}

// The My Account row as the application has it: a sign-out in progress
// blocks the dashboard until it ends.
TEST_F(DashboardTest, TheDefaultAccountRowIsBusyWhileASignOutRuns) {
    // Restores the default tabs, so the real My Account row and its sign-out busy flag are used
    // instead of the probe.
    env.container().overrideWithValue(dashboardTabsProvider, std::make_shared<DashboardTabs>(defaultDashboardTabs()));
    const auto gate = std::make_shared<ReplyGate>();
    // The gate holds the logout reply, so the sign-out stays in progress until release is called.
    service.on("POST", "/api/logout", TestService::envelope(R"({})").heldBy(gate));
    open(QStringLiteral("/dashboard"), 1);
    settledHomeRequests(1);
    EXPECT_EQ(dashboard()->busyBarrier(), nullptr);
    const std::shared_ptr<AuthNotifier> auth = env.container().read(authProvider);
    runDetached(auth->logout(), QStringLiteral("sign-out"));
    drain();
    // While the held logout runs, the auth state reports loading and the dashboard shows its
    // barrier.
    ASSERT_TRUE(auth->state().isLoading);
    ASSERT_NE(dashboard(), nullptr);
    ASSERT_NE(dashboard()->busyBarrier(), nullptr);
    EXPECT_TRUE(dashboard()->busyBarrier()->isVisible());
    gate->release();
    // After release the sign-out ends; waitFor returns false if loading never clears, and that
    // fails the test here.
    ASSERT_TRUE(waitFor([&] { return !auth->state().isLoading; }));
    drain();
    // Signed out: only the sign-in page is left.
    EXPECT_EQ(topPage(), QStringLiteral("LoginPage"));
}

TEST_F(DashboardTest, BackThenCancelOrOutsideKeepsTheDashboardWithoutASecondDialog) {
    open(QStringLiteral("/dashboard"));
    // Runs the same checks twice, leaving the dialog once with Cancel and once with a click
    // outside it. Each pass also shows that the next Escape opens a fresh dialog rather than a
    // second one.
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "click outside" : "Cancel");
        pressKey(Qt::Key_Escape);
        ASSERT_NE(dialog(), nullptr);
        if (!outside) screenshot(QStringLiteral("dashboard_exit_dialog"));
        // Depth 2 means the dashboard with the exit dialog route above it.
        EXPECT_EQ(navigator->depth(), 2);
        if (outside) {
            // The click goes to a point near the corner of the dialog route, which this case
            // treats as outside the dialog box.
            QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(3, 3));
        } else {
            // Action button 0 is Cancel; button 1 is the destructive Exit used in the next test.
            QAbstractButton* cancel = dialog()->actionButtons().at(0);
            EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
            click(cancel);
        }
        drain();
        EXPECT_EQ(navigator->depth(), 1);
        EXPECT_NE(dashboard(), nullptr);
        EXPECT_EQ(exits, 0);
    }
}

TEST_F(DashboardTest, BackThenExitRunsTheCloseHookOnce) {
    open(QStringLiteral("/dashboard"));
    pressKey(Qt::Key_Escape);
    ASSERT_NE(dialog(), nullptr);
    auto* exit = dialog()->actionButtons().at(1);
    EXPECT_TRUE(exit->isDestructive());
    click(exit);
    drain();
    // The exit hook ran once and the dialog closed, leaving only the dashboard.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(DashboardTest, DefaultExitClosesTheWindow) {
    // A real top-level window is shown, so that its closing can be seen through isVisible.
    auto window = std::make_unique<QWidget>();
    window->show();
    auto* child = new QWidget(window.get());
    ProviderContainer fresh;
    // A fresh container holds no overrides, so this reads the default exit. Given a child widget,
    // it must close that child's window.
    fresh.read(dashboardExitProvider)->exitApplication(child);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace stocura::testing
