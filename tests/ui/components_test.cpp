/*
 * Checks the shared widgets one at a time: the buttons' enabled state, focus frame, text colour
 * and width rules, the confirmation sheet and dialog routes, popup menu items, and how the
 * application's root view nests its navigator. Most tests run on the UiTest fixture's navigator
 * and drain the event loop after each click, so pushes and pops have finished before the checks.
 * Routes opened through captureInto report into a std::optional<QVariant>: it stays empty while
 * the route is open and holds an invalid QVariant when the route closed without a value.
 */
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include "core/app/app.h"
#include "core/utils/utils.h"
#include "core/widget/circle_close_button.h"
#include "core/widget/custom_button.h"
#include "core/widget/keyboard_focus.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "features/audit/ui/widgets/popup_menu_item_helper.h"
#include "ui_fixture.h"

namespace stocura::testing {
namespace {

// Adds a helper that opens the shared confirmation sheet as a modal bottom sheet route.
class ComponentsTest : public UiTest {
protected:
    // Shows the confirmation sheet and keeps what its opener gets back.
    ReusableConfirmationSheet* showConfirmation(bool showIcon, std::function<void()> onConfirm,
                                                std::optional<QVariant>* result) {
        // The builder lambda sets `sheet` when it creates the widget, and captureInto stores the
        // route's outcome in `result`. Callers check that `sheet` is not null.
        ReusableConfirmationSheet* sheet = nullptr;
        captureInto(showPlatformModalBottomSheet(nullptr,
                                                 [&] {
                                                     sheet = new ReusableConfirmationSheet(
                                                         QStringLiteral("Delete stock taking?"),
                                                         QStringLiteral("This removes the file and its stock list."),
                                                         QStringLiteral("Delete"), showIcon, std::move(onConfirm));
                                                     return sheet;
                                                 },
                                                 {.backgroundColor = Qt::transparent, .isScrollControlled = true}),
                    result);
        return sheet;
    }
};

// An empty action disables the button, so the click made before setOnPressed counts nothing; the
// mouse click, Return and Space afterwards give the 3.
TEST_F(ComponentsTest, ButtonWithoutActionIsDisabledAndIgnoresPresses) {
    QWidget host;
    host.resize(300, 100);
    auto* button = new CustomButton(buttonLabel(QStringLiteral("Save")), {}, &host);
    host.show();
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    int presses = 0;
    button->setOnPressed([&] { ++presses; });
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(presses, 3);
}

// A control that takes focus as its page opens draws no focus frame; the
// frame shows once the user moves focus with the keyboard.
TEST_F(ComponentsTest, FocusFrameShowsOnlyForKeyboardFocus) {
    QWidget window;
    window.resize(300, 100);
    auto* row = new QHBoxLayout(&window);
    auto* first = new CustomButton(buttonLabel(QStringLiteral("One")), [] {}, {}, &window);
    auto* second = new CustomButton(buttonLabel(QStringLiteral("Two")), [] {}, {}, &window);
    row->addWidget(first);
    row->addWidget(second);
    window.show();
    window.activateWindow();
    // Key clicks move focus only within an active window, so the test waits for activation before
    // grabbing the baseline image.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QImage unfocused = first->grab().toImage();

    // Focus given by the program must show no frame and leave the pixels unchanged.
    first->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_FALSE(showsKeyboardFocus(first));
    EXPECT_EQ(first->grab().toImage(), unfocused);

    // Tab then Backtab brings focus back to the first button by the keyboard, and that focus must
    // show the frame.
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    QTest::keyClick(&window, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(showsKeyboardFocus(first));
    EXPECT_NE(first->grab().toImage(), unfocused);
}

// A label with a colour of its own keeps it inside a button whose own text
// colour differs, also when it sits in a row with an icon.
TEST_F(ComponentsTest, ButtonContentKeepsItsOwnTextColour) {
    QWidget host;
    host.resize(300, 100);
    auto* row = new QWidget();
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // A black label inside a button with a light background; if the button's text colour overrode
    // it, no dark pixels would remain.
    h->addWidget(buttonLabel(QStringLiteral("Open File"), 16, QFont::DemiBold, Qt::black));
    auto* button = new CustomButton(
        row, [] {}, CustomButton::Options{.backgroundColor = QColor(0xFFEEEEEE)}, &host);
    button->resize(300, 48);
    host.show();
    // Lets layout and painting settle before the grab.
    QCoreApplication::processEvents();
    const QImage image = button->grab().toImage();
    // Counts the pixels with lightness below 60 across the whole grab.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += image.pixelColor(x, y).lightness() < 60;
    // Drawn in the button's white, the text leaves no dark pixel.
    EXPECT_GT(dark, 50);
}

// One width rule: the button kind, whether the layout stretches it, the width option, and which of
// three outcomes must follow.
struct WidthCase {
    const char* label;
    bool outlined;
    bool parentStretches;
    double width;
    enum { FillsParent, ContentWidth, Fixed } expected;
};

class ButtonWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ButtonWidth, FollowsItsWidthRule) {
    const WidthCase& c = GetParam();
    QWidget host;
    // The host is 400 wide with zero margins, so a button that fills it is exactly 400.
    host.resize(400, 200);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = buttonLabel(QStringLiteral("Back"));
    AppButtonBase* button = nullptr;
    if (c.outlined)
        button = new CustomOutlinedButton(
            label, [] {}, CustomOutlinedButton::Options{.width = c.width});
    else
        button = new CustomButton(
            label, [] {}, CustomButton::Options{.width = c.width});
    // A parent that does not stretch its children keeps them at their own width.
    layout->addWidget(button, 0, c.parentStretches ? Qt::Alignment() : Qt::AlignLeft);
    // The stretch takes the spare height, so the button keeps its 48.
    layout->addStretch();
    host.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(button->height(), 48);
    switch (c.expected) {
    case WidthCase::FillsParent:
        EXPECT_EQ(button->width(), 400);
        break;
    case WidthCase::ContentWidth:
        // A content-width button matches its size hint and stays under half the host's width.
        EXPECT_EQ(button->width(), button->sizeHint().width());
        EXPECT_LT(button->width(), 200);
        break;
    case WidthCase::Fixed:
        EXPECT_EQ(button->width(), static_cast<int>(c.width));
        break;
    }
}

// kInfinite means no fixed width. A filled button then fills a stretching parent, and an outlined
// one either fills or keeps its content width, depending on the parent's alignment.
INSTANTIATE_TEST_SUITE_P(Rules, ButtonWidth,
                         ::testing::Values(WidthCase{"filled_default_fills", false, true, AppButtonBase::kInfinite,
                                                     WidthCase::FillsParent},
                                           WidthCase{"filled_fixed", false, true, 120, WidthCase::Fixed},
                                           WidthCase{"outlined_in_stretching_parent", true, true,
                                                     AppButtonBase::kInfinite, WidthCase::FillsParent},
                                           WidthCase{"outlined_in_aligned_parent", true, false,
                                                     AppButtonBase::kInfinite, WidthCase::ContentWidth},
                                           WidthCase{"outlined_fixed", true, false, 150, WidthCase::Fixed}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ComponentsTest, ConfirmationSheetCloseAndCancelReturnNothing) {
    // Close and Cancel must each complete the sheet's route with an invalid value, run no confirm
    // action and leave only the bottom route.
    for (const char* which : {"close", "cancel"}) {
        SCOPED_TRACE(which);
        std::optional<QVariant> result;
        int confirms = 0;
        ReusableConfirmationSheet* sheet = showConfirmation(
            true, [&] { ++confirms; }, &result);
        ASSERT_NE(sheet, nullptr);
        // closeButton and cancelButton have different types, so the close button is cast to the
        // common base.
        QAbstractButton* button =
            std::string(which) == "close" ? static_cast<QAbstractButton*>(sheet->closeButton()) : sheet->cancelButton();
        QTest::mouseClick(button, Qt::LeftButton);
        drain();
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->isValid());
        EXPECT_EQ(confirms, 0);
        EXPECT_EQ(navigator->depth(), 1);
    }
}

// Confirm only runs the action and the route stays open: depth 2 and no result yet. Without the
// icon flag there is no BinIcon, and the confirm button uses a fixed background colour.
TEST_F(ComponentsTest, ConfirmRunsTheActionAndLeavesTheSheetOpen) {
    std::optional<QVariant> result;
    int confirms = 0;
    ReusableConfirmationSheet* sheet = showConfirmation(
        false, [&] { ++confirms; }, &result);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    drain();
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("BinIcon")), nullptr);
    EXPECT_EQ(sheet->confirmButton()->backgroundColor(), QColor(0xFFBD0000));
}

// The confirm action replaces the stack with the login page, which also removes the sheet's route,
// so the wait ends with a value and the depth is 1.
TEST_F(ComponentsTest, ConfirmThatClearsTheStackClosesTheSheetAndEndsTheWait) {
    std::optional<QVariant> result;
    navigator->pushNamed(QStringLiteral("/dashboard"));
    ReusableConfirmationSheet* sheet = showConfirmation(
        true, [this] { navigator->pushNamedAndRemoveUntil(QStringLiteral("/login"), noRoute()); }, &result);
    EXPECT_NE(sheet->findChild<QLabel*>(QStringLiteral("BinIcon")), nullptr);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    drain();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(pageNameOf(navigator->currentPage()), QStringLiteral("LoginPage"));
}

// Actions appear in the order given; only the one flagged destructive takes kDestructiveColor as
// its text colour.
TEST_F(ComponentsTest, DialogShowsActionsInOrderWithDestructiveInRed) {
    showPlatformDialog(nullptr, QStringLiteral("Remove"), QStringLiteral("Remove 3 items?"),
                       {{QStringLiteral("Cancel"), {}, false}, {QStringLiteral("Remove"), [] {}, true}});
    auto* dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    const auto buttons = dialog->actionButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Remove"));
    EXPECT_EQ(buttons[1]->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(DialogActionButton::kDestructiveColor));
    EXPECT_NE(buttons[0]->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(DialogActionButton::kDestructiveColor));
}

// An action with a handler runs it and keeps the dialog open: depth 2 and no result.
TEST_F(ComponentsTest, DialogActionWithHandlerKeepsTheDialogOpen) {
    std::optional<QVariant> result;
    int presses = 0;
    captureInto(showPlatformDialog(nullptr, QStringLiteral("Title"), QStringLiteral("Body"),
                                   {{QStringLiteral("Retry"), [&] { ++presses; }, false}}),
                &result);
    auto* dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    QTest::mouseClick(dialog->actionButtons()[0], Qt::LeftButton);
    drain();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(navigator->depth(), 2);
}

TEST_F(ComponentsTest, DialogKeyboardFocusEnterAndEsc) {
    std::optional<QVariant> first;
    bool removed = false;
    captureInto(showPlatformDialog(
                    navigator->currentPage(), QStringLiteral("Delete?"), QString(),
                    {{QStringLiteral("Cancel"), {}, false}, {QStringLiteral("Delete"), [&] { removed = true; }, true}}),
                &first);
    auto* dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    // Focus starts on the safe action: Enter cancels, never deletes.
    EXPECT_TRUE(dialog->actionButtons()[0]->hasFocus());
    // Enter on the focused Cancel closes the dialog without running Delete.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    drain();
    EXPECT_FALSE(removed);
    EXPECT_TRUE(first.has_value());
    EXPECT_EQ(navigator->depth(), 1);

    std::optional<QVariant> second;
    // With no destructive action, focus starts on the last action, Yes.
    captureInto(showPlatformDialog(nullptr, QStringLiteral("Leave?"), QString(),
                                   {{QStringLiteral("No"), {}, false}, {QStringLiteral("Yes"), {}, false}}),
                &second);
    dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    EXPECT_TRUE(dialog->actionButtons()[1]->hasFocus());
    // Tab wraps from the last action back to the first instead of leaving the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(dialog->actionButtons()[0]->hasFocus()) << "Tab stays inside the dialog";
    // Escape closes the dialog with an invalid value, as Close and Cancel do on the sheet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    drain();
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->isValid());
}

TEST_F(ComponentsTest, PopupMenuEntryCarriesItsValue) {
    QMenu menu;
    // The icon path names no file; the item is still built and stores 3 as its action's data.
    QWidgetAction* action = buildPopupMenuItem(QStringLiteral("missing.png"), QStringLiteral("Remove stock"),
                                               QStringLiteral("Delete the selected items"), 3, &menu);
    menu.addAction(action);
    EXPECT_EQ(action->data(), QVariant(3));
    EXPECT_EQ(action->text(), QStringLiteral("Remove stock"));
    int chosen = -1;
    // QMenu::triggered passes the action, so the listener reads the value back from its data.
    QObject::connect(&menu, &QMenu::triggered, [&](QAction* a) { chosen = a->data().toInt(); });
    action->trigger();
    EXPECT_EQ(chosen, 3);
}

TEST(RootView, NavigatorSitsInTheToastOverlayInsideTheInspectorLauncher) {
    // The test environment is set up first so that App is built over the doubles.
    AppTestEnvironment env;
    App app;
    ASSERT_NE(app.navigator(), nullptr);
    // The navigator must sit inside the toast overlay, and the overlay inside the network
    // inspector launcher.
    EXPECT_EQ(app.navigator()->parentWidget(), app.toastOverlay());
    EXPECT_NE(qobject_cast<NetworkInspectorLauncher*>(app.toastOverlay()->parentWidget()), nullptr);
    // The global navigator key must point at this same navigator.
    EXPECT_EQ(Config::navigatorKey().currentState(), app.navigator());
    EXPECT_EQ(pageNameOf(app.navigator()->currentPage()), QStringLiteral("SplashPage"));
    // Loading shown before a push must be gone after it, with loadingCount back at 0.
    Utils::showAppLoading();
    app.navigator()->pushNamed(QStringLiteral("/login"));
    EXPECT_EQ(app.toastOverlay()->loadingCount(), 0) << "the overlay observes the root navigator";
}

}  // namespace
}  // namespace stocura::testing
