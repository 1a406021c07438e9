// The keyboard on its own: keys go to the window, as the system sends them,
// and reach the focused widget (or the window when none has the focus).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "core/widget/custom_button.h"
#include "core/widget/keyboard_focus.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/tap_area.h"
#include "ui_fixture.h"

namespace stocura::testing {
namespace {

class KeyboardTest : public UiTest {
protected:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(root->windowHandle(), key, modifiers);
        drain();
    }
    // A page of its own on top of the bottom page.
    QWidget* pushPage(const QString& name) {
        auto* page = new QWidget();
        page->setProperty("pageName", name);
        new QVBoxLayout(page);
        navigator->push(page);
        drain();
        return page;
    }
    static QPushButton* addButton(QWidget* page, const QString& name) {
        auto* button = new QPushButton(name, page);
        button->setObjectName(name);
        page->layout()->addWidget(button);
        button->show();
        return button;
    }
    QString focusName() const {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QStringLiteral("(none)");
    }
};

// ---- The back action after the focused widget went away ----

struct FocusLossCase {
    const char* label;
    std::function<void(QPushButton*)> takeAway;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
void PrintTo(const FocusLossCase& c, std::ostream* os) { *os << c.label; }

class BackAfterFocusLoss : public KeyboardTest, public ::testing::WithParamInterface<FocusLossCase> {};

TEST_P(BackAfterFocusLoss, StillClosesThePage) {
    const FocusLossCase& c = GetParam();
    QWidget* page = pushPage(QStringLiteral("RedrawnPage"));
    QPushButton* button = addButton(page, QStringLiteral("Accept"));
    button->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focusName(), "Accept");
    // The page redraws its content: the focused button goes.
    c.takeAway(button);
    drain();
    press(c.key, c.modifiers);
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(pageNameOf(navigator->currentPage()), kBottomPage);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackAfterFocusLoss,
    ::testing::Values(FocusLossCase{"deleted_escape", [](QPushButton* b) { delete b; }, Qt::Key_Escape, {}},
                      FocusLossCase{"deleted_alt_left", [](QPushButton* b) { delete b; }, Qt::Key_Left,
                                    Qt::AltModifier},
                      FocusLossCase{"hidden_escape", [](QPushButton* b) { b->hide(); }, Qt::Key_Escape, {}},
                      // A tap outside any control of a form removes the focus.
                      FocusLossCase{"cleared_alt_left", [](QPushButton* b) { b->clearFocus(); }, Qt::Key_Left,
                                    Qt::AltModifier}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KeyboardTest, FocusLostUnderADialogStaysInTheDialog) {
    QWidget* page = pushPage(QStringLiteral("PageUnderDialog"));
    addButton(page, QStringLiteral("Open"));
    std::optional<QVariant> result;
    captureInto(showPlatformDialog(page, QStringLiteral("Leave?"), QString(), {{QStringLiteral("Stay"), {}, false}}),
                &result);
    drain();
    QApplication::focusWidget()->clearFocus();
    drain();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(navigator->topWidget()->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_Escape);
    EXPECT_TRUE(result.has_value());
    EXPECT_EQ(navigator->currentPage(), page);
}

// ---- Where the focus goes when a route comes on top ----

TEST_F(KeyboardTest, APageOpensOnItsFirstControlAndGetsItsFocusBack) {
    auto* form = new QWidget();
    form->setProperty("pageName", QStringLiteral("FormPage"));
    new QVBoxLayout(form);
    QPushButton* top = addButton(form, QStringLiteral("TopButton"));
    addButton(form, QStringLiteral("FirstField"));
    Navigator::setFirstFocus(form, form->findChild<QWidget*>(QStringLiteral("FirstField")));
    navigator->push(form);
    drain();
    EXPECT_EQ(focusName(), "FirstField");

    // Covered by a page and by a dialog: each time the focus comes back to
    // the control that had it, not to the first one.
    top->setFocus(Qt::TabFocusReason);
    pushPage(QStringLiteral("Above"));
    navigator->pop();
    drain();
    EXPECT_EQ(focusName(), "TopButton");
    std::optional<QVariant> result;
    captureInto(showPlatformDialog(form, QStringLiteral("Sure?"), QString(), {{QStringLiteral("OK"), {}, false}}),
                &result);
    drain();
    press(Qt::Key_Return);
    EXPECT_TRUE(result.has_value());
    EXPECT_EQ(focusName(), "TopButton");
}

// ---- Enter on every control that Tab reaches ----

// A drop-down list that counts its openings instead of opening a window.
class CountingCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override { ++openings; }
    int openings = 0;
};

TEST_F(KeyboardTest, EnterAndReturnPressEveryControlTabReaches) {
    QWidget* page = pushPage(QStringLiteral("Controls"));
    QMap<QString, int> answers;
    const auto count = [&answers](const QString& name) { return [&answers, name] { ++answers[name]; }; };
    auto add = [page](QWidget* control, const QString& name) {
        control->setObjectName(name);
        page->layout()->addWidget(control);
        control->show();
    };
    auto* link = new QPushButton(QStringLiteral("Please Sign up."), page);
    link->setFlat(true);
    add(link, QStringLiteral("flatLink"));
    QObject::connect(link, &QPushButton::clicked, page, count(QStringLiteral("flatLink")));
    auto* tool = new QToolButton(page);
    tool->setFocusPolicy(Qt::StrongFocus);
    add(tool, QStringLiteral("toolButton"));
    QObject::connect(tool, &QToolButton::clicked, page, count(QStringLiteral("toolButton")));
    auto* check = new QCheckBox(QStringLiteral("Remember"), page);
    add(check, QStringLiteral("checkBox"));
    QObject::connect(check, &QCheckBox::toggled, page, count(QStringLiteral("checkBox")));
    add(new CustomButton(buttonLabel(QStringLiteral("Login")), count(QStringLiteral("customButton")), page),
        QStringLiteral("customButton"));
    add(new TapArea(new QLabel(QStringLiteral("Row")), count(QStringLiteral("tapArea")), page),
        QStringLiteral("tapArea"));
    auto* combo = new CountingCombo(page);
    combo->addItems({QStringLiteral("None"), QStringLiteral("Code")});
    add(combo, QStringLiteral("dropDown"));

    const QStringList controls{"flatLink", "toolButton", "checkBox", "customButton", "tapArea", "dropDown"};
    page->setFocus();
    for (const QString& name : controls) {
        press(Qt::Key_Tab);
        ASSERT_EQ(focusName(), name);
        press(Qt::Key_Return);
        press(Qt::Key_Enter, Qt::KeypadModifier);
    }
    answers[QStringLiteral("dropDown")] = combo->openings;
    for (const QString& name : controls) EXPECT_EQ(answers.value(name), 2) << name.toStdString();
    EXPECT_FALSE(check->isChecked());  // toggled twice
}


// ---- Focus frames follow the input ----

TEST_F(KeyboardTest, FocusFramesShowAfterTabAndGoWithAMousePress) {
    QWidget* page = pushPage(QStringLiteral("FramedPage"));
    // Like most of our controls, these take the focus from the keyboard
    // only: a click on one leaves the focus where it is.
    QPushButton* first = addButton(page, QStringLiteral("First"));
    QPushButton* second = addButton(page, QStringLiteral("Second"));
    for (QPushButton* b : {first, second}) b->setFocusPolicy(Qt::TabFocus);
    page->setFocus();
    const auto click = [&](QWidget* target) {
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, target->mapTo(root.get(), target->rect().center()));
        drain();
    };

    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "First");
    EXPECT_TRUE(showsKeyboardFocus(first));
    // A press anywhere, on a control that leaves the focus where it is or on
    // the page itself, takes the frame away; the focus stays.
    click(second);
    EXPECT_EQ(focusName(), "First");
    EXPECT_FALSE(showsKeyboardFocus(first));
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "Second");
    EXPECT_TRUE(showsKeyboardFocus(second));
    click(page);
    EXPECT_FALSE(showsKeyboardFocus(second));

    // A page opened after the mouse was used gets its first control focused,
    // without a frame.
    auto* next = new QWidget();
    next->setProperty("pageName", QStringLiteral("NextPage"));
    new QVBoxLayout(next);
    QPushButton* arrival = addButton(next, QStringLiteral("Arrival"));
    Navigator::setFirstFocus(next, arrival);
    navigator->push(next);
    drain();
    EXPECT_EQ(focusName(), "Arrival");
    EXPECT_FALSE(showsKeyboardFocus(arrival));
}

}  // namespace
}  // namespace stocura::testing
