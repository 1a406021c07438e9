// The account flows with the keyboard alone, over the HTTPS test service:
// every key goes to the window, as the system sends it, and reaches whatever
// has the focus. No click anywhere.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <variant>

#include "auth/auth_test_support.h"
#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "features/auth/ui/widgets/otp_code_field.h"
#include "support/ui/page_harness.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Typed text, one key, Tab until the named control has the focus, the
// arrival of a page with the focus on the named control (none: not checked),
// or a screenshot.
struct Type {
    QString text;
};
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
struct TabTo {
    QString control;
};
struct Arrive {
    QString page;
    QString focus;
};
struct Shot {
    QString name;
};
using Step = std::variant<Type, Key, TabTo, Arrive, Shot>;

// Registered with service.on before the steps run, so it answers its path for the whole flow.
struct Reply {
    QString path;
    ScriptedReply reply;
};

struct FlowCase {
    const char* label;
    std::vector<Reply> replies;
    std::vector<Step> steps;
    QStringList requests;  // paths, in order
    // Page names at the end of the flow, bottom first; topPage() takes the last one.
    QStringList stack;
};
// Lets googletest name a failing parameter by its label.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.label; }

class KeyboardOnly : public AuthFixture, public ::testing::WithParamInterface<FlowCase> {
protected:
    // Every flow starts with the login page pushed.
    void SetUp() override { ui.pushNamed(QString::fromLatin1(Routes::kLogin)); }

    QWindow* window() const { return ui.root().windowHandle(); }
    // Returns the object name of the widget holding application focus, or (none). Steps compare
    // controls by these names.
    static QString focusName() {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QStringLiteral("(none)");
    }
    QString topPage() const {
        const QStringList names = ui.pageNames();
        return names.isEmpty() ? QString() : names.back();
    }
    void run(const Step& step) {
        if (const auto* type = std::get_if<Type>(&step)) {
            // Each character goes to the window as one key click of its Latin-1 value, as the
            // system would send it, so the focus decides which control receives it.
            for (const QChar c : type->text) QTest::keyClick(window(), c.toLatin1());
        } else if (const auto* key = std::get_if<Key>(&step)) {
            QTest::keyClick(window(), key->key, key->modifiers);
        } else if (const auto* tab = std::get_if<TabTo>(&step)) {
            // Presses Tab up to 12 times, draining after each press so the focus change lands
            // before it is checked. A control out of reach fails the step.
            for (int i = 0; i < 12 && focusName() != tab->control; ++i) {
                QTest::keyClick(window(), Qt::Key_Tab);
                PageHarness::drain();
            }
            ASSERT_EQ(focusName(), tab->control) << "Tab never reached it";
        } else if (const auto* arrive = std::get_if<Arrive>(&step)) {
            // Waits up to 10 seconds for the page, since pages change only after the service
            // replies, then drains before checking the focus.
            ASSERT_TRUE(QTest::qWaitFor([&] { return topPage() == arrive->page; }, 10000))
                << "on " << topPage().toStdString();
            PageHarness::drain();
            if (!arrive->focus.isEmpty()) EXPECT_EQ(focusName(), arrive->focus) << "on " << topPage().toStdString();
        } else if (const auto* shot = std::get_if<Shot>(&step)) {
            ui.screenshot(shot->name);
        }
        // Draining after every step lets the next step see settled pages and focus.
        PageHarness::drain();
    }

    PageHarness ui;
};

TEST_P(KeyboardOnly, FlowEndsWhereTheMouseWouldTakeIt) {
    const FlowCase& c = GetParam();
    for (const Reply& r : c.replies) service.on("POST", r.path, r.reply);
    for (const Step& step : c.steps) {
        run(step);
        // An ASSERT inside run only returns from run, so the loop must stop here itself.
        if (HasFatalFailure()) return;
    }
    QStringList paths;
    // Only paths under /api/auth are compared; any other requests are ignored.
    for (const auto& request : service.requests())
        if (request.path.startsWith(QStringLiteral("/api/auth"))) paths << request.path;
    EXPECT_EQ(paths, c.requests);
    EXPECT_EQ(ui.pageNames(), c.stack);
}

// A success envelope without data, for requests whose reply carries nothing the flow reads.
const ScriptedReply kSent = TestService::json(200, envelopeText("success", "ok"));

// Sign-in ends on the dashboard alone. Sign-up with its code also ends there, with Enter moving
// between fields and keypad Enter submitting. The reset flow ends back on the login page. A link
// opened with Space and closed with Escape hands the focus back to the link. Each flow's auth
// requests must match its list in order.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardOnly,
    ::testing::Values(
        FlowCase{"sign_in",
                 {{"/api/auth/login", TestService::json(200, envelopeText("success", "ok",
                                                                          R"({"access_token": "tok-a",
                                                                              "is_email_verified": true})"))}},
                 {Arrive{"LoginPage", "emailField"}, Type{"ann@x.io"}, TabTo{"passwordField"}, Type{"pw-1"},
                  Key{Qt::Key_Return}, Arrive{"DashboardPage", {}}},
                 {"/api/auth/login"},
                 {"DashboardPage"}},
        FlowCase{"sign_up_with_its_code",
                 {{"/api/auth/register", kSent},
                  {"/api/auth/verify-email/verify",
                   TestService::json(200, envelopeText("success", "ok", R"({"access_token": "tok-v"})"))}},
                 // Enter moves from field to field and submits from the last.
                 {TabTo{"signUpLink"}, Key{Qt::Key_Return}, Arrive{"SignUpPage", "nameField"}, Type{"Ann"},
                  Key{Qt::Key_Return}, Type{"ann@x.io"}, Key{Qt::Key_Return}, Type{"Secret-1"},
                  Key{Qt::Key_Return}, Type{"Secret-1"}, Key{Qt::Key_Return},
                  Arrive{"OtpVerificationPage", "otpField"}, Type{"123456"}, Key{Qt::Key_Enter, Qt::KeypadModifier},
                  Arrive{"DashboardPage", {}}},
                 {"/api/auth/register", "/api/auth/verify-email/verify"},
                 {"DashboardPage"}},
        FlowCase{"reset_a_password",
                 {{"/api/auth/forgot-password", kSent},
                  {"/api/auth/forgot-password/verify",
                   TestService::json(200, envelopeText("success", "ok", R"({"token": "rt-1", "expires_at": "x"})"))},
                  {"/api/auth/reset-password", kSent}},
                 {TabTo{"forgotPasswordButton"}, Key{Qt::Key_Enter, Qt::KeypadModifier},
                  Arrive{"ForgotPasswordPage", "emailField"}, Type{"ann@x.io"}, Key{Qt::Key_Return},
                  Arrive{"ForgotPasswordOtpPage", "otpField"}, Type{"654321"}, Key{Qt::Key_Return},
                  Arrive{"ResetPasswordPage", "newPasswordField"}, Type{"eight888"}, Key{Qt::Key_Return},
                  Type{"eight888"}, Key{Qt::Key_Return}, Arrive{"LoginPage", "emailField"}},
                 {"/api/auth/forgot-password", "/api/auth/forgot-password/verify", "/api/auth/reset-password"},
                 {"LoginPage"}},
        // Back from a page opened by a link: the link has the focus again.
        FlowCase{"sign_up_and_back",
                 {},
                 {TabTo{"signUpLink"}, Shot{"login_page_link_focused"}, Key{Qt::Key_Space},
                  Arrive{"SignUpPage", "nameField"}, Key{Qt::Key_Escape}, Arrive{"LoginPage", "signUpLink"}},
                 {},
                 {"LoginPage"}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The one-time-code field ----

class CodeField : public AuthFixture {
protected:
    // Opens the code page for an address and finds the field by its object name. The test then
    // expects the field to have the focus on arrival.
    void SetUp() override {
        ui.pushNamed(QString::fromLatin1(Routes::kOtpVerification), QStringLiteral("ann@x.io"));
        field = ui.find<OtpCodeField>(QStringLiteral("otpField"));
    }
    // Keys go to the window, not to the field, so the field sees them only while it has the focus.
    void press(Qt::Key key) { QTest::keyClick(ui.root().windowHandle(), key); }
    void type(const char* digits) {
        for (const char* c = digits; *c; ++c) QTest::keyClick(ui.root().windowHandle(), *c);
    }
    // A click in the middle of a cell (the cells stand centred in the field).
    void clickCell(int cell) {
        // The cells share the size-hint width less 2, and the field centres them. With a hint of
        // 302, six cells and a field 402 wide, pitch and left are both 50, and cell 2 is clicked
        // at x 175.
        const double pitch = (field->sizeHint().width() - 2) / double(OtpCodeField::kLength);
        const double left = (field->width() - field->sizeHint().width()) / 2.0;
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(left + (cell + 0.5) * pitch), field->height() / 2));
    }

    PageHarness ui;
    OtpCodeField* field = nullptr;
};

TEST_F(CodeField, EditingTheThirdDigitOfAFilledCode) {
    ASSERT_TRUE(field->hasFocus());
    type("123456");
    EXPECT_EQ(field->text(), "123456");

    // A click on the third cell, then a digit: that digit is replaced.
    clickCell(2);
    // A click puts the cursor on that cell, and a typed digit replaces it and moves the cursor one
    // cell on.
    EXPECT_EQ(field->cursorCell(), 2);
    type("9");
    EXPECT_EQ(field->text(), "129456");
    EXPECT_EQ(field->cursorCell(), 3);

    // From the keyboard alone: Left back onto the third cell and over it.
    press(Qt::Key_Left);
    type("7");
    EXPECT_EQ(field->text(), "127456");

    // The cases run in order on the same field, each starting from the text and cursor the
    // previous one left. In the first, from 127456, End puts the cursor after the digits, two
    // Lefts reach cell 4, and Backspace removes the 4 at cell 3, giving 12756 with the cursor on
    // 3.
    const struct {
        const char* label;
        std::vector<Qt::Key> keys;
        const char* typed;
        QString text;
        int cell;
    } cases[] = {
        {"backspace deletes before the cursor", {Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Backspace}, "",
         "12756", 3},
        {"delete takes the digit at the cursor", {Qt::Key_Home, Qt::Key_Right, Qt::Key_Delete}, "", "1756", 1},
        {"typing in the first empty cell appends", {Qt::Key_End}, "80", "175680", 5},
        {"a full code with the cursor after it takes nothing", {}, "3", "175680", 5},
        {"left stops at the first cell", {Qt::Key_Home, Qt::Key_Left}, "2", "275680", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (Qt::Key key : c.keys) press(key);
        type(c.typed);
        EXPECT_EQ(field->text(), c.text);
        // After the sixth digit the cursor reports cell 5, yet the fourth case shows that a
        // further digit is not taken.
        EXPECT_EQ(field->cursorCell(), c.cell);
    }

    // A click beyond the digits puts the cursor on the first empty cell.
    press(Qt::Key_End);
    // Two Backspaces from the end leave 2756. A click on cell 5 lands beyond the digits and moves
    // the cursor to cell 4, the first empty one.
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    clickCell(5);
    EXPECT_EQ(field->cursorCell(), 4);
    ui.screenshot(QStringLiteral("otp_field_cursor"));
}

}  // namespace
