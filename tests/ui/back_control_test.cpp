// The window's visible back control: it runs the back action of its own route
// exactly as Esc, Alt+Left and the mouse's back button do (the page's veto and
// handler included), it shows on pages whose only way out is the back action,
// and pages with a back arrow of their own keep theirs alone.
#include <QAbstractButton>
#include <QTest>

#include <functional>

#include "core/routes/pop_scope.h"
#include "core/widget/back_action_button.h"
#include "core/widget/platform_dialog.h"
#include "features/audit/data/models/stock_taking/stock_taking_data.h"
#include "ui_fixture.h"

namespace stocura::testing {
namespace {

// The four ways of asking for the back action; Control is the window's BackActionButton.
enum class Trigger { Escape, AltLeft, MouseBack, Control };

// Supplies part of each generated test name and of the SCOPED_TRACE output.
const char* nameOf(Trigger t) {
    switch (t) {
    case Trigger::Escape:
        return "escape";
    case Trigger::AltLeft:
        return "alt_left";
    case Trigger::MouseBack:
        return "mouse_back";
    case Trigger::Control:
        return "control";
    }
    return "";
}

// Delivers the trigger to the page itself, except Control, which must find a visible
// BackActionButton on the page. A failing ASSERT here leaves only this helper, so the test's later
// checks still run.
void runBack(Trigger trigger, QWidget* page) {
    switch (trigger) {
    case Trigger::Escape:
        QTest::keyClick(page, Qt::Key_Escape);
        break;
    case Trigger::AltLeft:
        QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
        break;
    case Trigger::MouseBack:
        QTest::mouseClick(page, Qt::BackButton);
        break;
    case Trigger::Control: {
        auto* control = page->findChild<BackActionButton*>();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        QTest::mouseClick(control, Qt::LeftButton);
        break;
    }
    }
}

// Visible buttons of the page that go back (the arrow's tool tip).
QList<QAbstractButton*> visibleBackControls(QWidget* page) {
    // A button counts as a back control only by its tool tip "Back", so the window's control and a
    // page's own arrow are both found when they carry that tip.
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->toolTip() == QStringLiteral("Back")) out << b;
    return out;
}

// `pops` tells whether the page should leave; `handlerCalls` lists the didPop values the scope's
// handler must receive, in order.
struct ScopeCase {
    const char* name;
    std::optional<bool> scopeAllows;  // none: the page has no scope
    bool pops;
    QList<bool> handlerCalls;
};

// Every scope case runs with every trigger: 3 × 4 = 12 tests, named like "veto_escape".
class BackControlPath : public UiTest, public ::testing::WithParamInterface<std::tuple<ScopeCase, Trigger>> {};

TEST_P(BackControlPath, RunsWhatTheBackActionRuns) {
    const auto& [c, trigger] = GetParam();
    auto* page = new QWidget();
    page->setProperty("pageName", QStringLiteral("OwnPage"));
    auto* control = new BackActionButton(page);
    // Binds the control to the navigator so that it acts for the route holding its page.
    control->followNavigator();
    QList<bool> calls;
    // The scope is parented to the page with its allow flag, and its handler records each didPop
    // it receives.
    if (c.scopeAllows) new PopScope(page, *c.scopeAllows, [&calls](bool didPop) { calls << didPop; });
    navigator->push(page);
    // Drains so the push has finished before the trigger arrives.
    drain();

    runBack(trigger, page);
    drain();
    EXPECT_EQ(calls, c.handlerCalls);
    // A veto keeps OwnPage and reports false once; an allowing scope, or no scope, lets the page
    // go back to kBottomPage.
    EXPECT_EQ(pageNameOf(navigator->currentPage()), c.pops ? kBottomPage : QStringLiteral("OwnPage"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackControlPath,
    ::testing::Combine(::testing::Values(ScopeCase{"no_scope", std::nullopt, true, {}},
                                         ScopeCase{"veto", false, false, {false}},
                                         ScopeCase{"scope_allows", true, true, {true}}),
                       ::testing::Values(Trigger::Escape, Trigger::AltLeft, Trigger::MouseBack, Trigger::Control)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + nameOf(std::get<1>(info.param)); });

// A dialog route above the page means the page is no longer the top route, so its control must
// leave both the depth and the current page unchanged.
TEST_F(UiTest, BackControlOfAPageBeneathADialogDoesNothing) {
    auto* page = new QWidget();
    page->setProperty("pageName", QStringLiteral("OwnPage"));
    auto* control = new BackActionButton(page);
    control->followNavigator();
    navigator->push(page);
    drain();
    showPlatformDialog(page, QStringLiteral("Title"), QStringLiteral("Text"), {PlatformDialogAction{"OK"}});
    drain();
    const int depth = navigator->depth();
    control->click();
    drain();
    EXPECT_EQ(navigator->depth(), depth);
    EXPECT_EQ(navigator->currentPage(), page);
}

TEST_F(UiTest, BackControlStaysHiddenOnTheLastPage) {
    // Replacing the whole stack leaves the not-found page as the only route, so there is nothing
    // to go back to.
    navigator->pushNamedAndRemoveUntil(QStringLiteral("/nowhere"), noRoute());
    drain();
    EXPECT_TRUE(visibleBackControls(navigator->currentPage()).isEmpty());
}

enum class Outcome { ReturnsBeneath, AsksFirst };

// `argument` is passed along with the route; the wizard needs a StockTakingData.
struct RouteCase {
    const char* name;
    const char* route;
    bool windowControl;  // the page shows the window's control, not an arrow of its own
    Outcome outcome;
    QVariant argument = {};
};

class BackControlOnPages : public UiTest, public ::testing::WithParamInterface<RouteCase> {};

// Each route is opened twice, left once with Escape and once with its control, and the stack is
// reset to the first route between passes.
TEST_P(BackControlOnPages, OneBackControlAtTheTopLeftDoingWhatEscapeDoes) {
    const RouteCase& c = GetParam();
    for (Trigger trigger : {Trigger::Escape, Trigger::Control}) {
        SCOPED_TRACE(nameOf(trigger));
        navigator->pushNamed(QString::fromLatin1(c.route), c.argument);
        drain();
        QWidget* page = navigator->currentPage();
        const QList<QAbstractButton*> controls = visibleBackControls(page);
        ASSERT_EQ(controls.size(), 1) << "no back control, or two";
        // True only for the window's own control, checked both by type and by objectName; a page's
        // own arrow must give false.
        EXPECT_EQ(qobject_cast<BackActionButton*>(controls.first()) != nullptr &&
                      controls.first()->objectName() == QStringLiteral("BackActionButton"),
                  c.windowControl);
        const QRect box(controls.first()->mapTo(page, QPoint(0, 0)), controls.first()->size());
        // The control's centre must lie in the left quarter and the top sixth of the page.
        EXPECT_LT(box.center().x(), page->width() / 4) << "where desktop users look: top left";
        EXPECT_LT(box.center().y(), page->height() / 6);
        if (trigger == Trigger::Escape)
            QTest::keyClick(page, Qt::Key_Escape);
        else
            QTest::mouseClick(controls.first(), Qt::LeftButton);
        drain();
        if (c.outcome == Outcome::ReturnsBeneath) {
            EXPECT_EQ(pageNameOf(navigator->currentPage()), kBottomPage);
        } else {
            EXPECT_EQ(navigator->currentPage(), page);
            // A depth beyond the bottom page and this page shows that the confirmation sits on
            // top.
            EXPECT_GT(navigator->depth(), 2) << "a confirmation opens over the page";
            navigator->pop();  // the confirmation
            drain();
        }
        // Returns to the first route so the next trigger starts from the same stack.
        navigator->popUntil(isFirstRoute());
        drain();
    }
}

// Pages with windowControl false draw an arrow of their own; the wizard, with AsksFirst, opens a
// confirmation instead of leaving.
INSTANTIATE_TEST_SUITE_P(Table, BackControlOnPages,
                         ::testing::Values(RouteCase{"feature_info", "/feature-info", true, Outcome::ReturnsBeneath},
                                           RouteCase{"demo_review", "/demo-review", false, Outcome::ReturnsBeneath},
                                           RouteCase{"page_not_found", "/nowhere", true, Outcome::ReturnsBeneath},
                                           RouteCase{"device_own_arrow", "/device", false, Outcome::ReturnsBeneath},
                                           RouteCase{"account_page_own_arrow", "/compatible-readers", false,
                                                     Outcome::ReturnsBeneath},
                                           RouteCase{"wizard_own_arrow", "/assign-preview-wizard", false,
                                                     Outcome::AsksFirst, QVariant::fromValue(StockTakingData{})}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stocura::testing
