// The account pages on the offscreen platform, driven with QTest, over the
// HTTPS test service and the manual clock.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "auth/auth_test_support.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/widget/custom_button.h"
#include "core/widget/toast_overlay.h"
#include "features/auth/provider/auth_field_rules.h"
#include "features/auth/provider/auth_providers.h"
#include "features/auth/ui/pages/forgot_password_otp_page.h"
#include "features/auth/ui/pages/login_page.h"
#include "features/auth/ui/pages/otp_verification_page.h"
#include "features/auth/ui/widgets/auth_scaffold.h"
#include "features/auth/ui/widgets/labeled_text_field.h"
#include "features/auth/ui/widgets/otp_code_field.h"
#include "features/home/provider/home_providers.h"
#include "support/ui/page_harness.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

using namespace std::chrono_literals;

// Fixture for the page tests. Each test starts with the sign-in page pushed, so the stack starts
// as {"LoginPage"}.
class AuthPages : public AuthFixture {
protected:
    void SetUp() override { ui.pushNamed(QString::fromLatin1(Routes::kLogin)); }

    static void drain() { PageHarness::drain(); }
    // The names of the pages on the navigator's stack, bottom first.
    QStringList stack() const { return ui.pageNames(); }
    template <class W = QWidget>
    W* find(const char* name) const {
        return ui.currentPage()->findChild<W*>(QString::fromLatin1(name));
    }
    // Texts of the toasts now on screen.
    QStringList toasts() const {
        // Toasts are the visible, non-empty labels under the root that lie outside the navigator,
        // so page labels never count.
        QStringList out;
        for (QLabel* label : ui.root().findChildren<QLabel*>())
            if (!ui.navigator().isAncestorOf(label) && label->isVisible() && !label->text().isEmpty())
                out << label->text();
        return out;
    }
    // Moves the manual clock by one toast duration, so the toasts now shown expire before the next
    // check.
    void clearToasts() { env.clock().advance(ToastOverlay::kToastDuration); }
    // The field is cleared first, then typed key by key, so validators that react to typing see
    // every key.
    void type(const char* field, const QString& text) {
        auto* edit = find<QLineEdit>(field);
        // In a helper, ASSERT leaves only the helper, not the calling test.
        ASSERT_NE(edit, nullptr) << field;
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void click(const char* name) {
        auto* w = find(name);
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    template <class Holder>
    void waitIdle(Holder& holder) {
        // Polls for up to 10 s until the holder is idle, then drains, so the pages have reacted to
        // the final state.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !holder.state().isLoading; }, 10000));
        drain();
    }
    void screenshot(const QString& name) { ui.screenshot(name); }

    PageHarness ui;
};

// ---- Sign-in ----

struct SignInCase {
    const char* label;
    std::optional<ScriptedReply> reply;  // none: the service is unreachable
    // The expected page names after the reply.
    QStringList stack;
    // The token the reply should leave stored, or none.
    std::optional<QString> token;
    // The demo flag expected afterwards. It is off only when the dashboard is reached.
    bool demoOn;
    // The expected toasts, in on-screen order.
    QStringList toasts;
};
void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.label; }

class SignInReplies : public AuthPages, public ::testing::WithParamInterface<SignInCase> {};

// Either scripts the login reply or stops the service. It then signs in through the page and
// checks the stack, the token, the demo flag, the toasts and the dashboard flag. When the user is
// not signed in, it also checks that the sign-in page is usable again with its fields kept.
TEST_P(SignInReplies, EndWithTheirStackTokenDemoFlagToastAndButton) {
    const SignInCase& c = GetParam();
    if (c.reply)
        service.on("POST", "/api/auth/login", *c.reply);
    else
        service.stop();
    // The dashboard flag is set beforehand so the test can see that a successful sign-in switches
    // it off and any other outcome leaves it on.
    env.container().read(homeProvider)->setShowDashboard(true);
    type("emailField", "ann@x.io");
    type("passwordField", "pw-1");
    click("loginButton");
    // The barrier must show at once after the click, before any reply arrives.
    EXPECT_TRUE(ui.navigator().currentPage()->findChild<QWidget*>("loadingBarrier")->isVisible());
    waitIdle(*env.container().read(authProvider));
    EXPECT_EQ(stack(), c.stack);
    EXPECT_EQ(storedToken(), c.token);
    EXPECT_EQ(demo->state(), c.demoOn);
    EXPECT_EQ(toasts(), c.toasts);
    // The user counts as signed in only when the stack is just the dashboard.
    const bool signedIn = c.stack == QStringList{"DashboardPage"};
    EXPECT_EQ(env.container().read(homeProvider)->state().showDashboard, !signedIn);
    if (!signedIn) {
        // Returns to the sign-in page from any page pushed on top, such as the code page in the
        // unverified case.
        ui.navigator().popUntil(isFirstRoute());
        drain();
        auto* page = qobject_cast<LoginPage*>(ui.navigator().currentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->loginButton()->isEnabled());
        EXPECT_FALSE(page->scaffold()->loading());
        EXPECT_EQ(page->emailField()->text(), "ann@x.io");
        EXPECT_EQ(page->passwordField()->text(), "pw-1");
    }
}

const QStringList kLoginOnly{"LoginPage"};
// Two outcomes stand out. A success without data reaches the dashboard with no token stored. An
// unverified account goes to the code page, also with no token. A false credential flag with an
// empty message falls back to the invalid-credentials text.
INSTANTIATE_TEST_SUITE_P(
    Table, SignInReplies,
    ::testing::Values(
        SignInCase{"verified with token",
                   TestService::json(200, envelopeText("success", "ok",
                                                       R"({"access_token": "tok-a", "is_email_verified": true})")),
                   {"DashboardPage"},
                   "tok-a",
                   false,
                   {}},
        SignInCase{"success without data",
                   TestService::json(200, envelopeText("success", "ok")),
                   {"DashboardPage"},
                   std::nullopt,
                   false,
                   {}},
        SignInCase{"unverified with a token sent",
                   TestService::json(200, envelopeText("success", "ok",
                                                       R"({"access_token": "tok-a", "is_email_verified": false})")),
                   {"LoginPage", "OtpVerificationPage"},
                   std::nullopt,
                   true,
                   {}},
        SignInCase{"credentials invalid, empty message",
                   TestService::json(200, envelopeText("success", "", R"({"is_credential_valid": false})")),
                   kLoginOnly,
                   std::nullopt,
                   true,
                   {"Invalid credentials. Please try again."}},
        SignInCase{
            "both flags false",
            TestService::json(200, envelopeText("success", "Wrong password",
                                                R"({"is_credential_valid": false, "is_email_verified": false})")),
            kLoginOnly,
            std::nullopt,
            true,
            {"Wrong password"}},
        SignInCase{"4xx envelope",
                   TestService::json(422, envelopeText("error", "Account locked")),
                   kLoginOnly,
                   std::nullopt,
                   true,
                   {"Account locked"}},
        SignInCase{"4xx object without envelope",
                   TestService::json(400, R"({"detail": "x"})"),
                   kLoginOnly,
                   std::nullopt,
                   true,
                   {"An unexpected error occurred. Please try again."}},
        SignInCase{"unreadable 200",
                   TestService::json(200, R"({"response": "ok"})"),
                   kLoginOnly,
                   std::nullopt,
                   true,
                   {"An unexpected error occurred. Please check your connection."}},
        SignInCase{"unreachable",
                   std::nullopt,
                   kLoginOnly,
                   std::nullopt,
                   true,
                   {"An unexpected error occurred. Please try again."}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Clicking with both fields empty shows both field messages and sends no request.
TEST_F(AuthPages, EmptySignInFieldsShowTheirMessagesAndSendNothing) {
    click("loginButton");
    auto* page = qobject_cast<LoginPage*>(ui.navigator().currentPage());
    EXPECT_EQ(page->emailField()->message(), QString("Please enter your email"));
    EXPECT_EQ(page->passwordField()->message(), QString("Please enter your password"));
    EXPECT_EQ(service.requestCount(), 0);
    screenshot("login_page_messages");
}

// Return in the password field submits like the button. The eye button switches the field from
// obscured to shown.
TEST_F(AuthPages, EnterInThePasswordFieldSubmitsAndTheEyeShowsTheText) {
    service.on("POST", "/api/auth/login", TestService::json(200, envelopeText("error", "No")));
    type("emailField", "no-at-sign");
    type("passwordField", "pw");
    auto* page = qobject_cast<LoginPage*>(ui.navigator().currentPage());
    EXPECT_TRUE(page->passwordField()->obscured());
    click("passwordEye");
    EXPECT_FALSE(page->passwordField()->obscured());
    QTest::keyClick(find("passwordField"), Qt::Key_Return);
    waitIdle(*env.container().read(authProvider));
    ASSERT_EQ(service.requestCount(), 1);
    // The e-mail is sent as typed. The sign-in page does not refuse "no-at-sign", and the body
    // holds exactly the two keys.
    EXPECT_EQ(service.requests().at(0).jsonBody().dump(), R"({"email":"no-at-sign","password":"pw"})");
    EXPECT_EQ(toasts(), QStringList{"No"});
}

// ---- Sign-up ----

TEST_F(AuthPages, SignUpWithAMismatchSendsNothing) {
    click("signUpLink");
    drain();
    ASSERT_EQ(stack(), (QStringList{"LoginPage", "SignUpPage"}));
    type("nameField", "Ann");
    type("emailField", "ann@x.io");
    type("passwordField", "Secret-1");
    type("confirmationField", "Secret-2");
    // The mismatch is caught on the page: a toast is shown and nothing is sent.
    click("createAccountButton");
    EXPECT_EQ(toasts(), QStringList{"Passwords do not match"});
    EXPECT_EQ(service.requestCount(), 0);
    screenshot("sign_up_page");
    click("loginLink");
    drain();
    EXPECT_EQ(stack(), kLoginOnly);
}

// One failed sign-up shows its message twice, as the test name says, on both pages.
TEST_F(AuthPages, AFailedSignUpToastsOnBothPages) {
    service.on("POST", "/api/auth/register", TestService::json(422, R"({"response": {"status": "error", "message": "x"},
                   "data": {"errors": {"email": ["Email taken"]}}})"));
    click("signUpLink");
    drain();
    type("nameField", "Ann");
    type("emailField", "ann@x.io");
    type("passwordField", "Secret-1");
    type("confirmationField", "Secret-1");
    click("createAccountButton");
    waitIdle(*env.container().read(authProvider));
    // The 422 reply has one field message, so both toasts read "Email taken".
    EXPECT_EQ(toasts(), (QStringList{"Email taken", "Email taken"}));
}

// ---- Code pages ----

class CodePages : public AuthPages {
protected:
    void openVerification() {
        // The e-mail travels as the route's argument.
        ui.navigator().pushNamed(QString::fromLatin1(Routes::kOtpVerification), QStringLiteral("ann@x.io"));
        drain();
        QTest::qWait(30);  // the post-frame e-mail
    }
    // First sends a code through the forgot-password holder, so the reset-code page has an e-mail.
    // It then clears the recorded requests, so each test's counts start at zero.
    void openResetCode() {
        env.container().read(forgotPasswordProvider);
        service.enqueue("POST", "/api/auth/forgot-password", TestService::json(200, envelopeText("success", "sent")));
        runTask(env.container().read(forgotPasswordProvider)->sendOtp(nullptr, "ann@x.io", false));
        service.clearRequests();
        ui.navigator().pushNamed(QString::fromLatin1(Routes::kForgotPasswordOtp));
        drain();
    }
    // The text under the code field: either the countdown or the resend prompt.
    QString line() { return find<QLabel>("countdownLine")->text(); }
};

// Both code pages count down 60 s on the manual clock. The line starts at "00:60", shows 60 − 55 =
// 5 s as "00:05", and at zero becomes the prompt. Seconds are never rolled into minutes.
TEST_F(CodePages, CountdownRunsOnTheClockOnBothPages) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "verification" : "reset code");
        which == 0 ? openVerification() : openResetCode();
        EXPECT_EQ(line(), "Resend code in 00:60");
        env.clock().advance(55s);
        EXPECT_EQ(line(), "Resend code in 00:05");
        env.clock().advance(5s);
        EXPECT_EQ(line(), "Didn't receive the code?");
        // Pops back so the next loop opens a fresh page with a fresh countdown.
        ui.navigator().pop();
        drain();
    }
}

TEST_F(CodePages, ResendBeforeZeroSendsNothing) {
    openVerification();
    // 60 − 48 = 12 s are left, so a resend is not allowed yet.
    env.clock().advance(48s);
    EXPECT_EQ(line(), "Resend code in 00:12");
    click("resendLink");
    drain();
    EXPECT_EQ(service.requestCount(), 0);
    // The ignored click did not restart the countdown: 12 s becomes 11 s.
    env.clock().advance(1s);
    EXPECT_EQ(line(), "Resend code in 00:11");
}

// One resend outcome: the scripted reply, whether the service accepted it, and the refusal's own
// message, empty when there is none.
struct ResendCase {
    const char* label;
    std::optional<ScriptedReply> reply;
    bool accepted;
    QString failureToast;
};

// Each page is tried with each reply. Every run opens a fresh page, waits out the 60 s and clears
// old toasts before clicking resend.
TEST_F(CodePages, OnlyAnAcceptedResendSaysSoAndRestarts) {
    const std::vector<ResendCase> cases = {
        {"accepted", TestService::json(200, envelopeText("success", "sent")), true, {}},
        {"refused", TestService::json(200, envelopeText("error", "Slow down")), false, "Slow down"},
        {"failed", TestService::text(500, "down"), false, {}},
    };
    for (int which = 0; which < 2; ++which) {
        for (const ResendCase& c : cases) {
            SCOPED_TRACE(std::string(which == 0 ? "verification " : "reset code ") + c.label);
            which == 0 ? openVerification() : openResetCode();
            // The verification page resends through the verify-email endpoint, the reset page
            // through forgot-password.
            service.on("POST", which == 0 ? "/api/auth/verify-email/send" : "/api/auth/forgot-password", *c.reply);
            env.clock().advance(60s);
            clearToasts();
            click("resendLink");
            ASSERT_TRUE(service.waitForRequests(1));
            if (which == 0)
                waitIdle(*env.container().read(emailVerificationProvider));
            else
                waitIdle(*env.container().read(forgotPasswordProvider));
            // Gives the page's toast time to appear after the holder becomes idle.
            QTest::qWait(20);
            const QStringList shown = toasts();
            EXPECT_EQ(shown.contains("A new OTP has been sent."), c.accepted) << shown.join("|").toStdString();
            // Only an accepted resend restarts the countdown at 00:60. Otherwise the prompt stays.
            EXPECT_EQ(line(), c.accepted ? "Resend code in 00:60" : "Didn't receive the code?");
            if (!c.accepted) {
                // A refusal's own message wins. A bare failure gets each page's default: "Failed
                // to resend OTP." on the verification page, "An error occurred." on the reset
                // page.
                const QString expected = !c.failureToast.isEmpty() ? c.failureToast
                                         : which == 0              ? QStringLiteral("Failed to resend OTP.")
                                                                   : QStringLiteral("An error occurred.");
                EXPECT_TRUE(shown.contains(expected)) << shown.join("|").toStdString();
            }
            // Clears the record so the next run's waitForRequests(1) counts only its own request.
            service.clearRequests();
            ui.navigator().pop();
            drain();
            clearToasts();
        }
    }
}

// Both pages refuse five digits without a request, in different ways. The verification page shows
// a toast ending in a period. The reset page shows an inline label without one.
TEST_F(CodePages, FiveDigitsAreRefusedWithoutARequest) {
    openVerification();
    QTest::keyClicks(find("otpField"), "12345");
    click("verifyButton");
    EXPECT_EQ(toasts(), QStringList{"Please enter a 6-digit OTP."});
    ui.navigator().pop();
    drain();
    openResetCode();
    QTest::keyClicks(find("otpField"), "12345");
    click("verifyButton");
    EXPECT_EQ(find<QLabel>("codeError")->text(), "Please enter a 6-digit OTP");
    EXPECT_TRUE(find<QLabel>("codeError")->isVisible());
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(CodePages, TheCodeFieldTakesDigitsPasteAndBackspace) {
    openVerification();
    auto* field = find<OtpCodeField>("otpField");
    // Only digits are kept: "1a2 3" becomes "123".
    QTest::keyClicks(field, "1a2 3");
    EXPECT_EQ(field->text(), "123");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "12");
    QGuiApplication::clipboard()->setText(QStringLiteral("Code: 987-654-321"));
    // Paste replaces the "12" already typed. The digits of the clipboard text are "987654321", and
    // only the first six are kept.
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "987654");
    // The field is full at six digits, so a seventh key changes nothing.
    QTest::keyClicks(field, "1");
    EXPECT_EQ(field->text(), "987654");
}

// A verified code leaves only the dashboard on the stack and stores the token from the reply.
TEST_F(CodePages, AVerifiedCodeOpensTheDashboard) {
    openVerification();
    service.on("POST", "/api/auth/verify-email/verify",
               TestService::json(200, envelopeText("success", "ok", R"({"access_token": "tok-v"})")));
    QTest::keyClicks(find("otpField"), "123456");
    click("verifyButton");
    waitIdle(*env.container().read(emailVerificationProvider));
    EXPECT_EQ(stack(), QStringList{"DashboardPage"});
    EXPECT_EQ(storedToken(), QString("tok-v"));
}

// ---- Password reset ----

TEST(ResetEmailRule, PatternCases) {
    // 1 + 253 + 1 = 255 characters in one label. The rule is expected to accept it.
    const std::string label255 = "a" + std::string(253, 'b') + "c";
    // Whitespace alone counts as empty and yields the required message. A leading space or a
    // trailing newline fails the pattern. A label may not start or end with a hyphen or be empty.
    // Upper case passes.
    const struct {
        QString text;
        std::optional<QString> message;
    } cases[] = {
        {"", "Email is required"},
        {"   ", "Email is required"},
        {" ann@x.io", "Please enter a valid email address"},
        {"ann@x.io\n", "Please enter a valid email address"},
        {"ann@x.io", std::nullopt},
        {"a.b!#$%&'*+/=?^_`{|}~-@host", std::nullopt},
        {QString::fromStdString("ann@" + label255 + ".io"), std::nullopt},
        {"ann@-x.io", "Please enter a valid email address"},
        {"ann@x-.io", "Please enter a valid email address"},
        {"ann@x..io", "Please enter a valid email address"},
        {"annx.io", "Please enter a valid email address"},
        {"Ann@X.IO", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(auth_rules::resetEmail(c.text), c.message);
    }
}

// The forgot-password page checks the e-mail while typing. Its error shows for "ann" and hides
// once "@x.io" is added. Next then sends the code and pushes the code page, which names the
// address.
TEST_F(AuthPages, TheResetRequestValidatesWhileTyping) {
    ui.navigator().pushNamed(QString::fromLatin1(Routes::kForgotPassword));
    drain();
    // The error label is looked up among the field's siblings under its parent.
    auto* field = find<QWidget>("emailField")->parentWidget()->findChild<QLabel*>("emailError");
    type("emailField", "ann");
    EXPECT_EQ(field->text(), "Please enter a valid email address");
    QTest::keyClicks(find("emailField"), "@x.io");
    EXPECT_FALSE(field->isVisible());
    service.on("POST", "/api/auth/forgot-password", TestService::json(200, envelopeText("success", "sent")));
    screenshot("forgot_password_page");
    click("nextButton");
    waitIdle(*env.container().read(forgotPasswordProvider));
    EXPECT_EQ(stack(), (QStringList{"LoginPage", "ForgotPasswordPage", "ForgotPasswordOtpPage"}));
    EXPECT_EQ(find<QLabel>("sentTo")->text(), "An OTP has been sent to your email: ann@x.io");
    screenshot("forgot_password_otp_page");
}

TEST_F(AuthPages, ResetRulesMissingTokenAndASuccessfulReset) {
    ui.navigator().pushNamed(QString::fromLatin1(Routes::kResetPassword));
    drain();
    // Seven characters, one short of the minimum. The confirmation differs only in case, and that
    // counts as a mismatch.
    type("newPasswordField", "seven77");
    type("confirmationField", "Seven77");
    click("updateButton");
    EXPECT_EQ(find<QLabel>("newPasswordError")->text(), "Password must be at least 8 characters");
    EXPECT_EQ(find<QLabel>("confirmationError")->text(), "Passwords do not match");
    screenshot("reset_password_page");

    // Eight characters, exactly the minimum, with a matching confirmation.
    type("newPasswordField", "eight888");
    type("confirmationField", "eight888");
    click("updateButton");
    drain();
    // No code has been verified yet, so there is no reset token. The page shows a toast and sends
    // nothing.
    EXPECT_EQ(toasts(), QStringList{"Reset token is missing. Please verify OTP again."});
    EXPECT_EQ(service.requestCount(), 0);
    clearToasts();

    service.on("POST", "/api/auth/forgot-password/verify",
               TestService::json(200, envelopeText("success", "ok", R"({"token": "rt-1", "expires_at": "x"})")));
    service.on("POST", "/api/auth/reset-password", TestService::json(200, envelopeText("success", "done")));
    // Verifying the code stores "rt-1" from the reply. The reset request below must carry it.
    runTask(env.container().read(forgotPasswordProvider)->verifyOtp(nullptr, "123456"));
    click("updateButton");
    waitIdle(*env.container().read(forgotPasswordProvider));
    // A successful reset returns to the sign-in page alone.
    EXPECT_EQ(stack(), kLoginOnly);
    EXPECT_EQ(toasts(), QStringList{"Password reset successfully!"});
    EXPECT_EQ(service.requests().back().jsonBody()["token"], "rt-1");
}

TEST_F(AuthPages, Screenshots) {
    screenshot("login_page");
    ui.navigator().pushNamed(QString::fromLatin1(Routes::kOtpVerification), QStringLiteral("ann@x.io"));
    drain();
    QTest::keyClicks(ui.navigator().currentPage()->findChild<QWidget*>("otpField"), "1234");
    screenshot("otp_verification_page");
    // The wide-window rule: the sign-in form at most 560 wide from 1200.
    ui.navigator().popUntil(isFirstRoute());
    // 1280 is above the 1200 in the rule, so the sign-in form must be capped at 560.
    ui.resize(QSize(1280, 720));
    EXPECT_LE(find("emailField")->width(), 560);
    screenshot("login_page_wide");
    env.container().read(authProvider);
}

}  // namespace
