// The real "Session expired" sheet on the root navigator.
#include <QLabel>
#include <QTest>

#include "core/widget/circle_close_button.h"
#include "core/widget/custom_button.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "core/widget/session_expired_sheet.h"
#include "support/run_task.h"
#include "ui_fixture.h"

namespace stocura::testing {
namespace {

// The fixture finds the sheet through the navigator's top widget. route() returns null once the
// top widget is not a ModalBottomSheetRoute, which is how the tests see that the sheet has closed.
class SessionExpiredSheetTest : public UiTest {
protected:
    ModalBottomSheetRoute* route() const { return qobject_cast<ModalBottomSheetRoute*>(navigator->topWidget()); }
    ReusableConfirmationSheet* sheet() const {
        auto* r = route();
        return r ? r->findChild<ReusableConfirmationSheet*>() : nullptr;
    }
    // Dereferences sheet() without a check, so call it only after asserting that a sheet is shown;
    // labels with empty text are skipped.
    QStringList texts() const {
        QStringList out;
        for (auto* label : sheet()->findChildren<QLabel*>())
            if (!label->text().isEmpty()) out << label->text();
        return out;
    }

    // show() starts a task that completes with a SessionSheetChoice; runTask waits for that
    // result.
    SessionExpiredSheetPresenter presenter;
};

TEST_F(SessionExpiredSheetTest, ShowsTheSessionTextsAndReportsOk) {
    auto shown = presenter.show();
    drain();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_TRUE(texts().contains(QStringLiteral("Session expired")));
    EXPECT_TRUE(texts().contains(QStringLiteral("Unauthenticated. Please log in again.")));
    EXPECT_TRUE(sheet()->showsIcon());
    EXPECT_FALSE(route()->options().isDismissible);

    QTest::mouseClick(sheet()->confirmButton(), Qt::LeftButton);
    drain();
    // Confirming yields ok and pops the route, so route() returns null afterwards.
    EXPECT_EQ(runTask(std::move(shown)), SessionSheetChoice::ok);
    EXPECT_EQ(route(), nullptr);
}

struct CloseCase {
    const char* name;
    std::function<void(ReusableConfirmationSheet*)> close;
};

class SessionSheetClosing : public SessionExpiredSheetTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing and cancelling must leave the navigator exactly as deep as it was before show(): the
// sheet is popped and nothing else is pushed.
TEST_P(SessionSheetClosing, CloseAndCancelReportCancelWithoutNavigating) {
    const int depthBefore = navigator->depth();
    auto shown = presenter.show();
    drain();
    ASSERT_NE(sheet(), nullptr);
    GetParam().close(sheet());
    drain();
    EXPECT_EQ(runTask(std::move(shown)), SessionSheetChoice::cancel);
    EXPECT_EQ(navigator->depth(), depthBefore);
}

// The case names are already valid gtest names, so they are used as they stand.
INSTANTIATE_TEST_SUITE_P(Buttons, SessionSheetClosing,
                         ::testing::Values(CloseCase{"close_button",
                                                     [](ReusableConfirmationSheet* s) {
                                                         QTest::mouseClick(s->closeButton(), Qt::LeftButton);
                                                     }},
                                           CloseCase{"cancel_button",
                                                     [](ReusableConfirmationSheet* s) {
                                                         QTest::mouseClick(s->cancelButton(), Qt::LeftButton);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionExpiredSheetTest, NeitherATapOutsideNorTheBackActionClosesIt) {
    auto shown = presenter.show();
    drain();
    ASSERT_NE(route(), nullptr);
    // A click on the route at (20, 20), then Escape and Alt+Left; none of these may pop the sheet,
    // and isReady() staying false shows the task is still waiting.
    QTest::mouseClick(route(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(sheet(), Qt::Key_Escape);
    QTest::keyClick(sheet(), Qt::Key_Left, Qt::AltModifier);
    drain();
    EXPECT_NE(route(), nullptr);
    EXPECT_FALSE(shown.isReady());

    QTest::mouseClick(sheet()->cancelButton(), Qt::LeftButton);
    drain();
    EXPECT_EQ(runTask(std::move(shown)), SessionSheetChoice::cancel);
}

// With the navigator key bound to null there is no root navigator, so show() completes at once
// with closed.
TEST_F(SessionExpiredSheetTest, WithoutARootNavigatorNothingIsShown) {
    Config::navigatorKey().bind(nullptr);
    EXPECT_EQ(runTask(presenter.show()), SessionSheetChoice::closed);
}

}  // namespace
}  // namespace stocura::testing
