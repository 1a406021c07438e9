/*
 * Tests the Navigator route stack through the UiTest fixture, which starts each test with only the
 * bottom page (depth 1). The tests push named and unnamed pages, await their results through
 * captureInto or co_await on a RouteResult, and check type errors for wrong arguments, observer
 * reports, PopScope vetoes of back actions, and dialogs and bottom sheets that sit on the stack as
 * routes. Results arrive only after drain() runs, not as soon as the stack changes. Other tests
 * check that coroutines outliving their page notice this through StillShown, and when post-frame
 * callbacks run.
 */
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTest>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/pop_scope.h"
#include "core/widget/custom_button.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/post_frame_callback.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/data/models/stock_taking/stock_taking_data.h"
#include "ui_fixture.h"

namespace stocura::testing {
namespace {

// No members of its own; the fixture provides navigator, drain, env and the bottom page.
class NavigatorTest : public UiTest {};

// Records every change the navigator reports.
struct RecordingObserver : NavigatorObserver {
    // One entry per call, in call order: the kind of change and the pageName of the route
    // concerned. A replace lists the old page first.
    QStringList events;
    void didPush(const RouteInfo& r, const std::optional<RouteInfo>&) override {
        events << "push " + pageNameOf(r.widget);
    }
    void didPop(const RouteInfo& r, const std::optional<RouteInfo>&) override {
        events << "pop " + pageNameOf(r.widget);
    }
    void didRemove(const RouteInfo& r, const std::optional<RouteInfo>&) override {
        events << "remove " + pageNameOf(r.widget);
    }
    void didReplace(const RouteInfo& n, const RouteInfo& o) override {
        events << "replace " + pageNameOf(o.widget) + " -> " + pageNameOf(n.widget);
    }
};

TEST_F(NavigatorTest, PushedPageResultArrivesWhenItIsPopped) {
    std::optional<QVariant> result;
    captureInto(navigator->pushNamed(QStringLiteral("/device")), &result);
    EXPECT_EQ(pageNameOf(navigator->currentPage()), QStringLiteral("DevicePage"));
    EXPECT_FALSE(result.has_value());

    // The stack changes at once, but the result is still missing until drain() below.
    navigator->pop(QStringLiteral("chosen"));
    EXPECT_EQ(pageNameOf(navigator->currentPage()), kBottomPage);
    drain();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QVariant(QStringLiteral("chosen")));
}

TEST_F(NavigatorTest, PoppedPageIsDestroyedBeforeItsResultArrives) {
    QPointer<QWidget> page;
    bool destroyedWhenResumed = false;
    // Records, at the moment the wait ends, whether the page was already destroyed.
    auto waiter = [](RouteResult r, QPointer<QWidget>* p, bool* out) -> QCoro::Task<> {
        co_await r;
        *out = p->isNull();
    };
    RouteResult pushed = navigator->pushNamed(QStringLiteral("/device"));
    page = navigator->currentPage();
    waiter(pushed, &page, &destroyedWhenResumed);
    navigator->pop();
    // Right after pop the page still exists but is hidden; it is destroyed only during drain.
    EXPECT_FALSE(page->isVisible());
    drain();
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(destroyedWhenResumed);
}

TEST_F(NavigatorTest, TypeErrorReachesThePusherAndAddsNoRoute) {
    RecordingObserver observer;
    navigator->addObserver(&observer);
    // Each of the three calls throws before it changes anything, so depth stays 1 and the observer
    // records nothing. Here 5 is passed where /stock-list is given StockListArgs elsewhere in this
    // file.
    EXPECT_THROW(navigator->pushNamed(QStringLiteral("/stock-list"), 5), RouteTypeError);
    // No argument at all.
    EXPECT_THROW(navigator->pushReplacementNamed(QStringLiteral("/stock-list")), RouteTypeError);
    EXPECT_THROW(navigator->pushNamedAndRemoveUntil(QStringLiteral("/otp-verification"), noRoute(), 1), RouteTypeError);
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(pageNameOf(navigator->currentPage()), kBottomPage);
    EXPECT_TRUE(observer.events.isEmpty());
    navigator->removeObserver(&observer);
}

TEST_F(NavigatorTest, MissingAuditArgumentOpensSplashAboveThePusher) {
    navigator->pushNamed(QStringLiteral("/dashboard"));
    // /audit_scan with no argument opens SplashPage on top, leaving the dashboard below it:
    // bottom, dashboard, splash.
    navigator->pushNamed(QStringLiteral("/audit_scan"));
    ASSERT_EQ(navigator->depth(), 3);
    EXPECT_EQ(pageNameOf(navigator->currentPage()), QStringLiteral("SplashPage"));
    EXPECT_EQ(pageNameOf(navigator->routes()[1].widget), QStringLiteral("DashboardPage"));
}

TEST_F(NavigatorTest, OnlyMatchItemsRouteCarriesItsNameOnTheStack) {
    navigator->pushNamed(QStringLiteral("/dashboard"));
    navigator->pushNamed(QStringLiteral("/match-items"), MatchItemsArgs::forLastScan(3));
    const auto routes = navigator->routes();
    ASSERT_EQ(routes.size(), 3u);
    // The bottom and the dashboard route carry no name, not even their own.
    EXPECT_FALSE(routes[0].hasName(QStringLiteral("/")));
    EXPECT_FALSE(routes[1].hasName(QStringLiteral("/dashboard")));
    EXPECT_TRUE(routes[2].hasName(QStringLiteral("/match-items")));
    // The arguments given to pushNamed are stored in the route settings and compare equal.
    EXPECT_EQ(routes[2].settings->arguments, QVariant(MatchItemsArgs::forLastScan(3)));
}

TEST_F(NavigatorTest, ClearToRouteLeavesExactlyOnePage) {
    navigator->pushNamed(QStringLiteral("/dashboard"));
    navigator->pushNamed(QStringLiteral("/stock-list"), QVariant::fromValue(StockListArgs{1, false}));
    std::optional<QVariant> sheetResult;
    captureInto(showPlatformModalBottomSheet(nullptr, [] { return new QLabel(QStringLiteral("sheet")); }),
                &sheetResult);
    // Four routes: bottom, dashboard, stock list, and the sheet, which counts as a route.
    ASSERT_EQ(navigator->depth(), 4);

    // noRoute() matches nothing, so every route below the new login page is removed, the sheet
    // included.
    navigator->pushNamedAndRemoveUntil(QStringLiteral("/login"), noRoute());
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(pageNameOf(navigator->currentPage()), QStringLiteral("LoginPage"));
    EXPECT_FALSE(navigator->canPop());
    drain();
    ASSERT_TRUE(sheetResult.has_value()) << "a removed sheet still ends its wait";
    // The removed sheet ends its wait with an invalid QVariant, and no PopupRoute is left behind
    // as a child.
    EXPECT_FALSE(sheetResult->isValid());
    EXPECT_EQ(navigator->findChildren<PopupRoute*>().size(), 0);
}

TEST_F(NavigatorTest, RemoveUntilFirstKeepsTheBottomRoute) {
    navigator->pushNamed(QStringLiteral("/dashboard"));
    navigator->pushNamed(QStringLiteral("/device"));
    // isFirstRoute() stops the removal at the bottom route; the dashboard and the device page go.
    navigator->pushNamedAndRemoveUntil(QStringLiteral("/stock-list"), isFirstRoute(),
                                       QVariant::fromValue(StockListArgs{2, false}));
    const auto routes = navigator->routes();
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(pageNameOf(routes[0].widget), kBottomPage);
    EXPECT_EQ(pageNameOf(routes[1].widget), QStringLiteral("StockListPage"));
}

TEST_F(NavigatorTest, ReplacementCompletesTheReplacedRouteWithTheGivenResult) {
    std::optional<QVariant> result;
    captureInto(navigator->pushNamed(QStringLiteral("/device")), &result);
    // 7 is the result given to the replaced device route; the new settings page gets no arguments.
    navigator->pushReplacementNamed(QStringLiteral("/settings"), {}, 7);
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_EQ(pageNameOf(navigator->currentPage()), QStringLiteral("SettingsPage"));
    drain();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QVariant(7));
}

TEST_F(NavigatorTest, PopUntilStopsAtTheFirstMatchAndNeverEmptiesTheStack) {
    navigator->pushNamed(QStringLiteral("/dashboard"));
    navigator->pushNamed(QStringLiteral("/match-items"), QVariantMap{});
    navigator->pushNamed(QStringLiteral("/device"));
    navigator->pushNamed(QStringLiteral("/settings"));
    // The stack has five routes; popping stops at match-items, leaving three.
    navigator->popUntil(routeNamed(QStringLiteral("/match-items")));
    EXPECT_EQ(navigator->depth(), 3);
    // A predicate that matches nothing still stops at the bottom route, and pop on a single route
    // does nothing.
    navigator->popUntil(noRoute());
    EXPECT_EQ(navigator->depth(), 1);
    navigator->pop();
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(NavigatorTest, ObserversSeeEveryKindOfChange) {
    RecordingObserver observer;
    navigator->addObserver(&observer);
    navigator->pushNamed(QStringLiteral("/device"));
    navigator->pushReplacementNamed(QStringLiteral("/settings"));
    navigator->pop();
    navigator->pushNamed(QStringLiteral("/dashboard"));
    navigator->pushNamedAndRemoveUntil(QStringLiteral("/login"), noRoute());
    EXPECT_EQ(observer.events,
              (QStringList{"push DevicePage", "replace DevicePage -> SettingsPage", "pop SettingsPage",
                           "push DashboardPage", "push LoginPage", "remove DashboardPage", "remove " + kBottomPage}));
    navigator->removeObserver(&observer);
}

TEST_F(NavigatorTest, VetoedBackActionRunsThePageHandlerAndKeepsThePage) {
    // A page of its own: the real pages with a scope (the mapping wizard) open
    // their own confirmations.
    auto* wizard = new QWidget();
    wizard->setProperty("pageName", QStringLiteral("GuardedPage"));
    navigator->push(wizard);
    QList<bool> calls;
    // false vetoes the pop: the handler runs with false and the page stays.
    new PopScope(wizard, false, [&](bool didPop) { calls << didPop; });

    QTest::keyClick(wizard, Qt::Key_Escape);
    QTest::keyClick(wizard, Qt::Key_Left, Qt::AltModifier);
    // Escape, Alt+Left and the mouse back button are three back actions, so the handler is called
    // three times.
    QTest::mouseClick(wizard, Qt::BackButton);
    EXPECT_EQ(calls, (QList<bool>{false, false, false}));
    EXPECT_EQ(navigator->currentPage(), wizard);
    EXPECT_EQ(navigator->depth(), 2);
}

TEST_F(NavigatorTest, AllowedBackActionClosesThePageAndTellsTheHandler) {
    navigator->pushNamed(QStringLiteral("/device"));
    QWidget* device = navigator->currentPage();
    QList<bool> calls;
    // true allows the pop: a single Escape closes the page and the handler gets true.
    new PopScope(device, true, [&](bool didPop) { calls << didPop; });
    QTest::keyClick(device, Qt::Key_Escape);
    EXPECT_EQ(calls, (QList<bool>{true}));
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(NavigatorTest, BackActionOnTheLastPageDoesNothing) {
    // maybePop refuses when only one route is left.
    EXPECT_FALSE(navigator->maybePop());
    QTest::keyClick(navigator->currentPage(), Qt::Key_Escape);
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(NavigatorTest, BackActionLeavesPageNotFound) {
    // An unknown name still pushes a route, namely PageNotFoundPage.
    navigator->pushNamed(QStringLiteral("/nowhere"));
    ASSERT_EQ(pageNameOf(navigator->currentPage()), QStringLiteral("PageNotFoundPage"));
    QTest::mouseClick(navigator->currentPage(), Qt::BackButton);
    EXPECT_EQ(pageNameOf(navigator->currentPage()), kBottomPage);
}

TEST_F(NavigatorTest, SheetAndDialogResultsAreAwaited) {
    std::optional<QVariant> sheet;
    captureInto(
        showPlatformModalBottomSheet(navigator->currentPage(), [] { return new QLabel(QStringLiteral("pick")); }),
        &sheet);
    // The sheet counts as a route, and pop closes it with the value given.
    ASSERT_EQ(navigator->depth(), 2);
    navigator->pop(QStringLiteral("picked"));
    drain();
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(*sheet, QVariant(QStringLiteral("picked")));

    std::optional<QVariant> dialog;
    QWidget* context = navigator->currentPage();
    captureInto(showPlatformDialog(context, QStringLiteral("Delete?"), QStringLiteral("Sure?"),
                                   {{QStringLiteral("No"), {}, false},
                                    {QStringLiteral("Yes"), [context] { Navigator::of(context)->pop(true); }, true}}),
                &dialog);
    auto* route = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(route, nullptr);
    QTest::mouseClick(route->actionButtons()[1], Qt::LeftButton);
    drain();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(*dialog, QVariant(true));
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(NavigatorTest, PageDestroyedWhileItsCoroutineWaitsIsNotTouched) {
    // The page's coroutine waits on a dialog; meanwhile the whole stack is
    // cleared. The coroutine resumes after its page is gone and must see that.
    navigator->pushNamed(QStringLiteral("/device"));
    QWidget* page = navigator->currentPage();
    auto* label = new QLabel(QStringLiteral("idle"), page);
    int resumed = 0;
    auto work = [](QWidget* page, QLabel* label, int* resumed) -> QCoro::Task<> {
        // Tracks the page, so the check after the wait is made against the page rather than
        // through a dangling pointer.
        StillShown<QWidget> shown(page);
        // Built before the wait: GCC 12 cannot hold a braced list across co_await.
        QList<PlatformDialogAction> actions;
        actions.push_back(PlatformDialogAction{QString::fromLatin1("OK"), {}, false});
        const QVariant answer = co_await showPlatformDialog(page, QString::fromLatin1("Continue?"), QString(), actions);
        ++*resumed;
        if (!shown) co_return;
        label->setText(answer.toString());  // would be a use after free
    };
    runDetached(work(page, label, &resumed));
    // Bottom, device page and the waiting dialog.
    ASSERT_EQ(navigator->depth(), 3);

    // Removing the dialog ends its wait, so the coroutine resumes exactly once and returns before
    // touching the label.
    navigator->pushNamedAndRemoveUntil(QStringLiteral("/login"), noRoute());
    drain();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(NavigatorTest, PageDestroyedWhileItsCoroutineSleepsIsNotTouched) {
    navigator->pushNamed(QStringLiteral("/device"));
    QWidget* page = navigator->currentPage();
    auto* label = new QLabel(page);
    bool sawGone = false;
    auto work = [](QWidget* page, QLabel* label, Scheduler* clock, bool* sawGone) -> QCoro::Task<> {
        StillShown<QWidget> shown(page);
        // Sleeps on the test clock; it wakes only when the test calls advance.
        co_await clock->sleep(Millis(1000));
        if (!shown) {
            *sawGone = true;
            co_return;
        }
        label->setText(QString::fromLatin1("late"));
    };
    runDetached(work(page, label, &env.clock(), &sawGone));
    navigator->pop();
    // drain destroys the popped page before the clock is advanced.
    drain();
    env.clock().advance(Millis(1000));
    EXPECT_TRUE(sawGone);
}

TEST_F(NavigatorTest, PageMayCloseItsOwnRouteFromItsButtonHandler) {
    navigator->pushNamed(QStringLiteral("/device"));
    auto* button = new CustomButton(
        new QLabel(QStringLiteral("Back")), [this] { navigator->pop(); }, navigator->currentPage());
    button->setGeometry(0, 0, 100, 48);
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    drain();
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(NavigatorTest, NavigatorKeyIsEmptyBeforeBindingAndFindsTheRootNavigator) {
    Config::navigatorKey().bind(nullptr);
    EXPECT_EQ(Config::navigatorKey().currentState(), nullptr);
    EXPECT_EQ(Config::navigatorKey().currentContext(), nullptr);
    // With no bound navigator, the sheet request ends at once and adds no route.
    EXPECT_TRUE(showPlatformModalBottomSheet(nullptr, [] { return new QLabel(); }).isCompleted());
    EXPECT_EQ(navigator->depth(), 1);

    Config::navigatorKey().bind(navigator);
    // With a null context, of() falls back to the navigator bound to the key.
    EXPECT_EQ(Navigator::of(nullptr), navigator);
    EXPECT_EQ(Navigator::of(navigator->currentPage()), navigator);
}

TEST_F(NavigatorTest, PostFrameCallbackRunsAfterThePageIsDrawnAndNotAfterItIsGone) {
    navigator->pushNamed(QStringLiteral("/device"));
    int runs = 0;
    addPostFrameCallback(navigator->currentPage(), [&] { ++runs; });
    // The callback never runs at registration; it waits for the page to be painted.
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }));

    navigator->pushNamed(QStringLiteral("/settings"));
    int lateRuns = 0;
    addPostFrameCallback(navigator->currentPage(), [&] { ++lateRuns; });
    // The page is popped before it is ever painted, so its callback never runs.
    navigator->pop();
    drain();
    QCoreApplication::processEvents();
    EXPECT_EQ(lateRuns, 0);
}

// A page its opaque children cover gets no paint event of its own, also when
// it asks for one after it was first drawn; a paint inside it counts, a
// paint elsewhere does not.
TEST_F(NavigatorTest, PostFrameCallbackOfACoveredPageRunsOnAPaintInsideIt) {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    // Zero margins let the cover fill the whole page, so the page itself gets no paint.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* cover = new QWidget();
    cover->setAutoFillBackground(true);
    layout->addWidget(cover);
    navigator->push(page);
    drain();
    // A separate window whose paint must not trigger the page's callback.
    QWidget elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    QCoreApplication::processEvents();

    int runs = 0;
    bool pageItselfPainted = false;
    // Records whether the page itself received a paint event.
    struct PaintProbe : QObject {
        bool* painted;
        explicit PaintProbe(bool* p) : painted(p) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) *painted = true;
            return false;
        }
    } probe(&pageItselfPainted);
    page->installEventFilter(&probe);
    addPostFrameCallback(page, [&] { ++runs; });
    elsewhere.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    // The paint of the cover inside the page runs the callback, while the page never got a paint
    // of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }));
    EXPECT_FALSE(pageItselfPainted);
    page->removeEventFilter(&probe);
}

// A view kept hidden beside the shown one is never drawn: its window's next
// paint runs its window-wide callback; its own callback waits for itself.
TEST_F(NavigatorTest, WindowPostFrameCallbackOfAHiddenViewRunsOnItsWindowsPaint) {
    auto* page = new QWidget();
    auto* stack = new QStackedLayout(page);
    auto* shown = new QWidget();
    shown->setAutoFillBackground(true);
    auto* hidden = new QWidget();
    // The stacked layout shows only its first widget; hidden is never made visible.
    stack->addWidget(shown);
    stack->addWidget(hidden);
    int windowRuns = 0;
    int ownRuns = 0;
    addWindowPostFrameCallback(hidden, [&] { ++windowRuns; });
    addPostFrameCallback(hidden, [&] { ++ownRuns; });
    QWidget elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    // A paint of another window does not run the hidden view's window-wide callback.
    elsewhere.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(windowRuns, 0);
    navigator->push(page);
    // Pushing shows the page, and that window's first paint runs the window-wide callback.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowRuns == 1; }));
    drain();
    // The view's own callback still waits, because the view itself is never drawn.
    EXPECT_EQ(ownRuns, 0);
    EXPECT_FALSE(hidden->isVisible());
}

}  // namespace
}  // namespace stocura::testing
