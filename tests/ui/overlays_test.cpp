/*
 * Checks the app's overlays through the shared UI fixture: modal sheets and dialogs with their
 * barrier, a draggable sheet, toasts, loading overlays, notifications, snack bars and
 * pull-to-refresh. Timing runs on the fixture's fake clock, so advancing env.clock() fires the
 * timers that end toasts, bars and notifications, and it resumes refresh tasks that sleep on that
 * clock. captureInto collects a sheet's or dialog's result into an optional that stays empty while
 * the route is open and is set once it closes. A navigator depth of 1 means the page alone, and 2
 * means a page with one route on top.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "core/widget/draggable_sheet.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/refresh_indicator.h"
#include "core/widget/snack_bar_host.h"
#include "ui_fixture.h"

namespace stocura::testing {
namespace {

class OverlaysTest : public UiTest {
protected:
    // Shows a sheet whose body is `content`, or a plain label when none is given. Returns the top
    // route cast to a sheet, which is nullptr if the top widget is not one.
    ModalBottomSheetRoute* showSheet(ModalSheetOptions options, std::optional<QVariant>* result,
                                     QWidget* content = nullptr) {
        captureInto(
            showPlatformModalBottomSheet(
                nullptr, [content] { return content ? content : new QLabel(QStringLiteral("sheet body")); }, options),
            result);
        return qobject_cast<ModalBottomSheetRoute*>(navigator->topWidget());
    }
    // A point on the barrier, well above the sheet or the dialog.
    static QPoint barrierPoint() { return {20, 20}; }
};

// One case of the barrier tests; `label` names the instance.
struct BarrierCase {
    const char* label;
    bool dismissible;
};

class SheetBarrier : public OverlaysTest, public ::testing::WithParamInterface<BarrierCase> {};

// A dismissible sheet closes on a barrier tap with a result that is set but invalid. A
// non-dismissible sheet stays, and its result is still unset.
TEST_P(SheetBarrier, TapOutsideClosesOnlyADismissibleSheet) {
    std::optional<QVariant> result;
    ModalBottomSheetRoute* sheet = showSheet({.backgroundColor = {}, .isDismissible = GetParam().dismissible}, &result);
    ASSERT_NE(sheet, nullptr);
    // The click point must miss the panel, or the tap would land on the sheet itself.
    ASSERT_FALSE(sheet->panel()->geometry().contains(barrierPoint()));
    QTest::mouseClick(sheet, Qt::LeftButton, {}, barrierPoint());
    drain();
    if (GetParam().dismissible) {
        EXPECT_EQ(navigator->depth(), 1);
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->isValid());
    } else {
        EXPECT_EQ(navigator->depth(), 2);
        EXPECT_FALSE(result.has_value());
    }
}

// The same rule for a dialog with one action. Here only the depth and whether a result arrived are
// checked, not the result's value.
TEST_P(SheetBarrier, TapOutsideClosesOnlyADismissibleDialog) {
    std::optional<QVariant> result;
    captureInto(showPlatformDialog(nullptr, QStringLiteral("Title"), QStringLiteral("Body"),
                                   {{QStringLiteral("OK"), {}, false}}, GetParam().dismissible),
                &result);
    auto* dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, barrierPoint());
    drain();
    EXPECT_EQ(navigator->depth(), GetParam().dismissible ? 1 : 2);
    EXPECT_EQ(result.has_value(), GetParam().dismissible);
}

// Instance names come from the labels, giving dismissible and not_dismissible.
INSTANTIATE_TEST_SUITE_P(Dismissible, SheetBarrier,
                         ::testing::Values(BarrierCase{"dismissible", true}, BarrierCase{"not_dismissible", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The sheet is not dismissible, so the click cannot close it and take the barrier away. The click
// at (20, 20) aims at the button placed at (10, 10), and Tab must not move focus to the field on
// the page beneath.
TEST_F(OverlaysTest, BarrierBlocksThePageBeneath) {
    auto* field = new QLineEdit(navigator->currentPage());
    field->setGeometry(0, 0, 200, 40);
    field->show();
    int clicks = 0;
    auto* button = new CustomButton(
        new QLabel(QStringLiteral("beneath")), [&] { ++clicks; }, CustomButton::Options{.width = 100},
        navigator->currentPage());
    button->move(10, 10);
    button->show();
    std::optional<QVariant> result;
    showSheet({.backgroundColor = {}, .isDismissible = false}, &result);
    QTest::mouseClick(navigator->topWidget(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks, 0);
    QTest::keyClick(navigator->topWidget(), Qt::Key_Tab);
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(OverlaysTest, SheetHeightFollowsScrollControlAndWidthIsCapped) {
    // The window is made wider than the sheet's cap so the width limit takes effect. Content 2000
    // px tall is far taller than any allowed height.
    root->resize(1600, 900);
    drain();
    auto* tall = new QWidget();
    tall->setMinimumHeight(2000);
    std::optional<QVariant> r1;
    ModalBottomSheetRoute* limited = showSheet({}, &r1, tall);
    // Without scroll control the panel is 9/16 of the navigator's height whatever its content, in
    // integer maths: a navigator 900 px tall gives 8100 / 16 = 506 px.
    EXPECT_EQ(limited->panel()->height(), navigator->height() * 9 / 16);
    EXPECT_EQ(limited->panel()->width(), ModalBottomSheetRoute::kMaxWidth);
    // The first sheet is popped so the second is the only one on top.
    navigator->pop();

    auto* tall2 = new QWidget();
    tall2->setMinimumHeight(2000);
    std::optional<QVariant> r2;
    ModalBottomSheetRoute* full = showSheet({.backgroundColor = {}, .isScrollControlled = true}, &r2, tall2);
    // With scroll control the panel takes the full height and reaches the last pixel row, since
    // bottom() is top + height - 1.
    EXPECT_EQ(full->panel()->height(), navigator->height());
    EXPECT_EQ(full->panel()->geometry().bottom(), navigator->height() - 1);
}

TEST_F(OverlaysTest, DraggableSheetOpensAtItsFractionAndClosesWhenDraggedBelowMinimum) {
    auto* draggable = new DraggableSheet(new QLabel(QStringLiteral("list")),
                                         {.initialChildSize = 0.95, .minChildSize = 0.5, .maxChildSize = 0.95});
    std::optional<QVariant> result;
    ModalBottomSheetRoute* sheet = showSheet({.backgroundColor = {}, .isScrollControlled = true}, &result, draggable);
    // Opens at initialChildSize: 0.95 of the navigator's height, truncated to whole pixels.
    EXPECT_EQ(sheet->panel()->height(), static_cast<int>(0.95 * navigator->height()));

    draggable->dragBy(-200, navigator->height());  // cannot grow beyond its maximum
    EXPECT_DOUBLE_EQ(draggable->extent(), 0.95);
    // Dragging down by 0.3 of the height lowers the extent from 0.95 to 0.65. That is still above
    // the 0.5 minimum, so the sheet stays open.
    draggable->dragBy(navigator->height() * 0.3, navigator->height());
    EXPECT_NEAR(draggable->extent(), 0.65, 1e-9);
    EXPECT_EQ(navigator->depth(), 2);
    // A second drag of 0.3 takes the extent to 0.35, below the minimum. The sheet closes only
    // after endDrag and drain, and its result is then set.
    draggable->dragBy(navigator->height() * 0.3, navigator->height());
    draggable->endDrag();
    drain();
    EXPECT_EQ(navigator->depth(), 1);
    ASSERT_TRUE(result.has_value());
}

TEST_F(OverlaysTest, SheetWithoutDragStaysWhenDragged) {
    std::optional<QVariant> result;
    ModalBottomSheetRoute* sheet =
        showSheet({.backgroundColor = {}, .enableDrag = false, .isDismissible = false}, &result);
    // With dragging off, even a 5000 px drag and its end leave the sheet open.
    sheet->dragBy(5000);
    sheet->endDrag();
    drain();
    EXPECT_EQ(navigator->depth(), 2);
}

TEST_F(OverlaysTest, ToastGoesAwayAfterItsTimeAndLaterOnesDoNotReplaceIt) {
    // Each toast lasts 2500 ms from its own start. The first, shown at 0, goes at 2500; the
    // second, shown at 1000, goes at 3500, so the second never cuts the first short.
    Utils::showMyToast(QStringLiteral("Saved"));
    env.clock().advance(Millis(1000));
    Utils::showMyToast(QStringLiteral("Again"));
    EXPECT_EQ(overlay->toastCount(), 2);
    env.clock().advance(Millis(1499));
    EXPECT_EQ(overlay->toastCount(), 2);
    env.clock().advance(Millis(1));
    EXPECT_EQ(overlay->toastCount(), 1);
    env.clock().advance(Millis(1000));
    EXPECT_EQ(overlay->toastCount(), 0);
}

TEST_F(OverlaysTest, ToastTakesNoInput) {
    QWidget* toast = overlay->showToast(QStringLiteral("Hello"));
    // Mouse events pass through the toast, and it sits in the lower half of the overlay.
    EXPECT_TRUE(toast->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(toast->isVisible());
    EXPECT_GT(toast->geometry().top(), overlay->height() / 2) << "near the bottom";
}

TEST_F(OverlaysTest, AToastTakesOneLineWhileItFitsAndWrapsWithinTheWindowWhenNot) {
    // The short text fits the 400 px window on one line; the long one wraps
    // inside the window instead of running past it.
    auto* shortToast = qobject_cast<QLabel*>(overlay->showToast(QStringLiteral("Name updated successfully")));
    ASSERT_NE(shortToast, nullptr);
    drain();
    // One line's height is lineSpacing. Less than two of them means one line, and a width of at
    // least the text's advance means the text is not cut.
    const int oneLine = shortToast->fontMetrics().lineSpacing();
    EXPECT_LT(shortToast->contentsRect().height(), 2 * oneLine) << "one line";
    EXPECT_GE(shortToast->contentsRect().width(),
              shortToast->fontMetrics().horizontalAdvance(shortToast->text()));

    auto* longToast = qobject_cast<QLabel*>(overlay->showToast(
        QStringLiteral("Could not open saved export because no application on this desktop takes the file")));
    ASSERT_NE(longToast, nullptr);
    drain();
    // The long toast must stay between 0 and the overlay's right edge and be at least two lines
    // tall, so it wrapped rather than ran over.
    EXPECT_LE(longToast->geometry().right(), overlay->width());
    EXPECT_GE(longToast->geometry().left(), 0);
    EXPECT_GE(longToast->contentsRect().height(), 2 * oneLine) << "wrapped";
}

TEST_F(OverlaysTest, LoadingOverlayBlocksMouseAndKeys) {
    auto* field = new QLineEdit(navigator->currentPage());
    field->setGeometry(0, 0, 200, 40);
    field->show();
    field->setFocus();
    int clicks = 0;
    auto* button = new CustomButton(
        new QLabel(QStringLiteral("Go")), [&] { ++clicks; }, CustomButton::Options{.width = 100},
        navigator->currentPage());
    button->move(0, 100);
    button->show();

    Utils::showAppLoading();
    ASSERT_EQ(overlay->loadingCount(), 1);
    QWidget* loading = overlay->findChild<LoadingOverlay*>();
    // The click at (20, 120) aims at the button moved to (0, 100). widgetAt there must return the
    // loading overlay, so the overlay is the topmost widget at that spot.
    EXPECT_EQ(QApplication::widgetAt(root->mapToGlobal(QPoint(20, 120))), loading);
    QTest::mouseClick(loading, Qt::LeftButton, {}, QPoint(20, 120));
    // Typing and Escape go to whatever has focus, and none of it may reach the field or close
    // anything.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    navigator->pushNamed(QStringLiteral("/device"));  // the back action must not reach the navigator
    // The push removes the loading overlay, as the navigation test below shows, so a new one is
    // shown before Escape is tried at depth 2.
    Utils::showAppLoading();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(OverlaysTest, OneRemovalClosesEveryLoadingOverlayButKeepsToasts) {
    Utils::showAppLoading();
    Utils::showAppLoading();
    Utils::showMyToast(QStringLiteral("Working"));
    ASSERT_EQ(overlay->loadingCount(), 2);
    // One hide removes every loading overlay, however many shows came before it, and deletes their
    // widgets. The toast is untouched and ends only after kToastDuration.
    Utils::hideAppLoading();
    EXPECT_EQ(overlay->loadingCount(), 0);
    EXPECT_EQ(overlay->findChildren<LoadingOverlay*>().size(), 0);
    EXPECT_EQ(overlay->toastCount(), 1);
    env.clock().advance(ToastOverlay::kToastDuration);
    EXPECT_EQ(overlay->toastCount(), 0);
}

TEST_F(OverlaysTest, NavigationClosesLoadingButToastsAndNotificationsStay) {
    // Each kind of navigation is tried in turn: push, pop, replace, clearing the stack and opening
    // a sheet.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"push", [&] { navigator->pushNamed(QStringLiteral("/device")); }},
        {"pop", [&] { navigator->pop(); }},
        {"replace", [&] { navigator->pushReplacementNamed(QStringLiteral("/settings")); }},
        {"clear", [&] { navigator->pushNamedAndRemoveUntil(QStringLiteral("/login"), noRoute()); }},
        {"sheet", [&] { showPlatformModalBottomSheet(nullptr, [] { return new QLabel(); }); }},
    };
    // A page is pushed first so the pop has something to remove.
    navigator->pushNamed(QStringLiteral("/dashboard"));
    for (const auto& [label, change] : changes) {
        SCOPED_TRACE(label);
        auto* card = new QLabel(QStringLiteral("Export saved successfully"));
        // Each pass starts a fresh notification, loading overlay and toast. After the change the
        // loading overlay must be gone, while the same toast and the same notification card stay.
        overlay->showNotification(card, Millis(5000));
        Utils::showAppLoading();
        Utils::showMyToast(QStringLiteral("Just before"));
        change();
        EXPECT_EQ(overlay->loadingCount(), 0);
        EXPECT_EQ(overlay->toastCount(), 1);
        EXPECT_EQ(overlay->notification(), card);
        // Ending the toast here makes each pass start with no toast, so a toastCount() of 1 always
        // means this pass's toast.
        env.clock().advance(ToastOverlay::kToastDuration);
    }
}

TEST_F(OverlaysTest, NotificationReplacesTheEarlierOneAndEndsAfterItsTime) {
    // A new notification deletes the earlier widget at once, as the null QPointer shows. Its own
    // 5000 ms count from when it was shown: at 4999 it is still there, and at 5000 it is gone and
    // deleted.
    QPointer<QWidget> first = overlay->showNotification(new QLabel(QStringLiteral("one")), Millis(5000));
    env.clock().advance(Millis(3000));
    QPointer<QWidget> second = overlay->showNotification(new QLabel(QStringLiteral("two")), Millis(5000));
    drain();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(overlay->notification(), second.data());
    env.clock().advance(Millis(4999));
    EXPECT_EQ(overlay->notification(), second.data());
    env.clock().advance(Millis(1));
    drain();
    EXPECT_EQ(overlay->notification(), nullptr);
    EXPECT_TRUE(second.isNull());
}

TEST_F(OverlaysTest, ErrorAndSuccessBarsQueueOnTheCurrentPage) {
    // Bars shown on one page queue in that page's host. The error is shown first and the success
    // bar waits; each stays for kDuration, and once both have run the host is empty and hidden.
    QWidget* page = navigator->currentPage();
    Utils::showErrorToast(QStringLiteral("Failed"), page);
    Utils::showSuccessToast(QStringLiteral("Done"), page);
    SnackBarHost* host = SnackBarHost::of(page);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->currentText(), QStringLiteral("Failed"));
    EXPECT_EQ(host->currentColor(), QColor(0xFFD32F2F));
    EXPECT_EQ(host->queuedCount(), 1);
    env.clock().advance(SnackBarHost::kDuration);
    EXPECT_EQ(host->currentText(), QStringLiteral("Done"));
    EXPECT_EQ(host->currentColor(), QColor(0xFF388E3C));
    env.clock().advance(SnackBarHost::kDuration);
    EXPECT_TRUE(host->currentText().isEmpty());
    EXPECT_FALSE(host->isVisible());
}

TEST_F(OverlaysTest, FeedbackWithoutRootViewDoesNothing) {
    // With the root widget destroyed and the navigator key unbound, every feedback call must
    // return without effect; reaching SUCCEED means none of them crashed.
    root.reset();
    drain();
    Config::navigatorKey().bind(nullptr);
    Utils::showMyToast(QStringLiteral("x"));
    Utils::showAppLoading();
    Utils::hideAppLoading();
    Utils::showErrorToast(QStringLiteral("x"), nullptr);
    SUCCEED();
    root = std::make_unique<QWidget>();  // for TearDown
    // The navigator and the overlay are rebuilt on the new root as well.
    navigator = new Navigator(&generateRoute, root.get());
    overlay = new ToastOverlay(new QWidget(), root.get());
}

class RefreshTest : public OverlaysTest {};

TEST_F(RefreshTest, PullFromTopAndF5RunTheRefreshOnceAtATime) {
    auto* list = new QListWidget();
    list->addItems({QStringLiteral("a"), QStringLiteral("b")});
    int started = 0;
    int finished = 0;
    bool release = false;
    auto* refresher = new RefreshIndicator(
        list,
        [&]() -> QCoro::Task<> {
            ++started;
            co_await env.clock().sleep(Millis(100));
            ++finished;
        },
        navigator->currentPage());
    refresher->setGeometry(0, 0, 300, 400);
    refresher->show();
    (void)release;

    // A 30 px pull is below the trigger distance and does nothing. A pull 5 px past
    // kTriggerDistance starts one refresh, and F5 starts no other while it runs. Once the fake
    // clock passes the 100 ms sleep, the refresh has finished and F5 starts a second one.
    QWidget* viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseMove(viewport, QPoint(50, 40));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(started, 0) << "a short pull does nothing";

    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseMove(viewport, QPoint(50, 60));
    QTest::mouseMove(viewport, QPoint(50, 10 + RefreshIndicator::kTriggerDistance + 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, 10 + RefreshIndicator::kTriggerDistance + 5));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(refresher->isRefreshing());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F5);
    EXPECT_EQ(started, 1) << "no second refresh while one runs";

    env.clock().advance(Millis(100));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(refresher->isRefreshing());
    QTest::keyClick(list, Qt::Key_F5);
    EXPECT_EQ(started, 2);
    // This last advance lets the second refresh finish before the test ends.
    env.clock().advance(Millis(100));
}

TEST_F(RefreshTest, IndicatorGoneBeforeTheRefreshEndsIsNotTouched) {
    auto* list = new QListWidget();
    auto* refresher = new RefreshIndicator(
        list, [&]() -> QCoro::Task<> { co_await env.clock().sleep(Millis(100)); }, navigator->currentPage());
    // The indicator is deleted while its refresh task sleeps. Advancing the clock then resumes the
    // task, and the test passes if that resumption runs without touching the deleted widget.
    refresher->refresh();
    delete refresher;
    env.clock().advance(Millis(100));
    SUCCEED();
}

}  // namespace
}  // namespace stocura::testing
