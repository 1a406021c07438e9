// The e-mail confirmation and password-reset holders over the HTTPS test
// service.
#include "auth/auth_test_support.h"
#include "features/auth/provider/auth_providers.h"
#include "features/home/provider/home_providers.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Each test reads the holder from the container again, and the tests rely on every read returning
// the holder whose state earlier calls set.
class EmailVerificationOverService : public AuthHolderFixture {
protected:
    std::shared_ptr<EmailVerificationNotifier> holder() { return env.container().read(emailVerificationProvider); }
};

// With no address set, both calls stop before any request. Verify sets its own error, resend sets
// a different one and returns false, and loading never stays on.
TEST_F(EmailVerificationOverService, WithoutAnAddressNothingIsSent) {
    runTask(holder()->verifyOtp(page, "123456"));
    EXPECT_EQ(holder()->state().error, QString("Email address not found."));
    EXPECT_FALSE(runTask(holder()->resendOtp()));
    EXPECT_EQ(holder()->state().error, QString("Email address not found for resend."));
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_FALSE(holder()->state().isLoading);
}

TEST_F(EmailVerificationOverService, AConfirmedCodeStoresTheTokenAndOpensTheDashboard) {
    holder()->setEmail("ann@x.io");
    // The dashboard flag is switched on first so the test can see a confirmed code turn it off.
    env.container().read(homeProvider)->setShowDashboard(true);
    service.on("POST", "/api/auth/verify-email/verify",
               TestService::json(200, envelopeText("success", "ok", R"({"access_token": "tok-b"})")));
    runTask(holder()->verifyOtp(page, "123456"));
    EXPECT_EQ(storedToken(), QString("tok-b"));
    // Exactly one navigation is recorded: the stack is cleared down to /dashboard.
    EXPECT_EQ(ports.lines(), QStringList{"clear /dashboard"});
    EXPECT_FALSE(env.container().read(homeProvider)->state().showDashboard);
    // The fixture switched the demo flag on, and confirming a code leaves it on.
    EXPECT_TRUE(demo->state()) << "the demo flag is not touched here";
    EXPECT_EQ(service.requests().at(0).jsonBody().dump(), R"({"email":"ann@x.io","otp":"123456"})");
}

// A success whose data is an empty object still counts: the absent access token is stored as an
// empty text and the dashboard opens. The store is read directly because storedToken() maps an
// empty value to no token.
TEST_F(EmailVerificationOverService, SuccessWithEmptyDataStoresAnEmptyToken) {
    holder()->setEmail("ann@x.io");
    service.on("POST", "/api/auth/verify-email/verify", TestService::json(200, envelopeText("success", "ok", "{}")));
    runTask(holder()->verifyOtp(page, "123456"));
    EXPECT_EQ(env.secureStore->values.value(TokenStorageService::kTokenKey), QString(""));
    EXPECT_EQ(ports.lines(), QStringList{"clear /dashboard"});
}

// Every failing reply keeps the page and sets an error. It is the envelope message when there is
// one, "Verification failed." for a failing reply without a readable envelope, and "An unexpected
// error occurred." for a 200 body that cannot be read. A success without data is treated as a
// failure carrying its message.
TEST_F(EmailVerificationOverService, FailedChecksKeepThePageAndStoreNoToken) {
    struct Case {
        const char* label;
        ScriptedReply reply;
        QString error;
    };
    const std::vector<Case> cases = {
        {"refused", TestService::json(200, envelopeText("error", "Wrong code")), "Wrong code"},
        {"success without data", TestService::json(200, envelopeText("success", "odd")), "odd"},
        {"4xx envelope", TestService::json(422, envelopeText("error", "Expired code")), "Expired code"},
        {"4xx object without envelope", TestService::json(422, R"({"detail": "x"})"), "Verification failed."},
        {"text body", TestService::text(500, "down"), "Verification failed."},
        {"unreadable 200", TestService::json(200, R"({"response": {}})"), "An unexpected error occurred."},
    };
    // The address is set once. Each case enqueues one reply, and its error replaces the previous
    // case's error on the shared holder.
    holder()->setEmail("ann@x.io");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        service.enqueue("POST", "/api/auth/verify-email/verify", c.reply);
        runTask(holder()->verifyOtp(page, "123456"));
        EXPECT_EQ(holder()->state().error, c.error);
        EXPECT_FALSE(holder()->state().isLoading);
    }
    EXPECT_TRUE(ports.lines().isEmpty());
    // No case writes the token key, not even as empty text.
    EXPECT_FALSE(env.secureStore->values.contains(TokenStorageService::kTokenKey));
}

// resendOtp returns whether the service accepted. An accepted resend leaves no error, and a
// refusal without a message falls back to the default text, as a 500 does.
TEST_F(EmailVerificationOverService, ResendTellsAcceptedFromRefused) {
    struct Case {
        const char* label;
        ScriptedReply reply;
        bool accepted;
        std::optional<QString> error;
    };
    const std::vector<Case> cases = {
        {"accepted", TestService::json(200, envelopeText("success", "sent")), true, std::nullopt},
        {"refused with message", TestService::json(200, envelopeText("error", "Too many requests")), false,
         "Too many requests"},
        {"refused without message", TestService::json(200, envelopeText("error", "")), false, "Failed to resend OTP."},
        {"failed", TestService::json(500, envelopeText("error", "down")), false, "Failed to resend OTP."},
    };
    holder()->setEmail("ann@x.io");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        service.enqueue("POST", "/api/auth/verify-email/send", c.reply);
        EXPECT_EQ(runTask(holder()->resendOtp()), c.accepted);
        EXPECT_EQ(holder()->state().error, c.error);
        EXPECT_FALSE(holder()->state().isLoading);
    }
}

// Fixture for the reset flow. errorsPublished gathers the error of every state the holder
// publishes while the Subscription from watchErrors is held.
class ForgotPasswordOverService : public AuthHolderFixture {
protected:
    std::shared_ptr<ForgotPasswordNotifier> holder() { return env.container().read(forgotPasswordProvider); }
    QStringList errorsPublished;
    Subscription watchErrors() {
        return holder()->listen([this](const ForgotPasswordState&, const ForgotPasswordState& next) {
            if (next.error) errorsPublished << *next.error;
        });
    }
    // Runs one successful code check, which leaves the holder with the token reset-tok and records
    // a push to /reset-password.
    void verifyCode() {
        service.enqueue(
            "POST", "/api/auth/forgot-password/verify",
            TestService::json(200, envelopeText("success", "ok", R"({"token": "reset-tok", "expires_at": "soon"})")));
        runTask(holder()->verifyOtp(page, "654321"));
    }
};

// sendOtp navigates by default. Passing false only sends and stores the address, so the second
// call adds a request but no navigation line.
TEST_F(ForgotPasswordOverService, SendOtpKeepsTheAddressAndNavigatesOnlyWhenAsked) {
    service.on("POST", "/api/auth/forgot-password", TestService::json(200, envelopeText("success", "sent")));
    EXPECT_TRUE(runTask(holder()->sendOtp(page, "ann@x.io")));
    EXPECT_EQ(ports.lines(), QStringList{"push /forgot-password-otp ann@x.io"});
    EXPECT_TRUE(runTask(holder()->sendOtp(page, "bob@x.io", false)));
    EXPECT_EQ(ports.lines().size(), 1);
    EXPECT_EQ(holder()->state().email, "bob@x.io");
    EXPECT_EQ(service.requestCount(), 2);
}

// Every failure publishes its text in two successive states. The text depends on the reply: the
// envelope message, "Could not process server response." for a 4xx without an envelope, "An error
// occurred." for a text body, and "An unexpected error occurred." for a 200 body that is not an
// object.
TEST_F(ForgotPasswordOverService, FailuresPublishTheirTextTwice) {
    struct Case {
        const char* label;
        std::optional<ScriptedReply> reply;  // none: the service is gone
        QString error;
    };
    const std::vector<Case> cases = {
        {"refused", TestService::json(200, envelopeText("error", "Unknown address")), "Unknown address"},
        {"4xx envelope", TestService::json(422, envelopeText("error", "Bad address")), "Bad address"},
        {"4xx object without envelope", TestService::json(422, R"({"detail": "x"})"),
         "Could not process server response."},
        {"text body", TestService::text(500, "down"), "An error occurred."},
        {"unreadable 200", TestService::json(200, "[]"), "An unexpected error occurred."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        service.enqueue("POST", "/api/auth/forgot-password", *c.reply);
        // Cleared and subscribed again for each case, so each comparison covers only that case,
        // and sub ends with the iteration.
        errorsPublished.clear();
        const auto sub = watchErrors();
        EXPECT_FALSE(runTask(holder()->sendOtp(page, "ann@x.io")));
        EXPECT_EQ(errorsPublished, (QStringList{c.error, c.error}));
        // The address is kept even when sending fails.
        EXPECT_EQ(holder()->state().email, "ann@x.io");
    }
    EXPECT_TRUE(ports.lines().isEmpty());
}

TEST_F(ForgotPasswordOverService, ACodeCheckWithoutDataKeepsThePreviousToken) {
    verifyCode();
    EXPECT_TRUE(holder()->state().hasResetToken);
    EXPECT_EQ(ports.lines(), QStringList{"push /reset-password"});
    // A success without data sets its message as the error but keeps the token from the earlier
    // check.
    service.enqueue("POST", "/api/auth/forgot-password/verify", TestService::json(200, envelopeText("success", "hm")));
    runTask(holder()->verifyOtp(page, "000000"));
    EXPECT_EQ(holder()->state().error, QString("hm"));
    EXPECT_TRUE(holder()->state().hasResetToken);

    // Data lacking expires_at fails the record read and is reported as an unexpected error.
    service.enqueue("POST", "/api/auth/forgot-password/verify",
                    TestService::json(200, envelopeText("success", "ok", R"({"token": "t"})")));
    runTask(holder()->verifyOtp(page, "000000"));
    EXPECT_EQ(holder()->state().error, QString("An unexpected error occurred."));
}

// No code check has run, so no token exists and the reset is refused before any request.
TEST_F(ForgotPasswordOverService, ResetWithoutATokenSendsNothing) {
    runTask(holder()->resetPassword(page, "newpass12", "newpass12"));
    EXPECT_EQ(holder()->state().error, QString("Reset token is missing. Please verify OTP again."));
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(ForgotPasswordOverService, ASuccessfulResetUsesTheTokenOnceAndLeadsToSignIn) {
    service.on("POST", "/api/auth/forgot-password", TestService::json(200, envelopeText("success", "sent")));
    // sendOtp stores the address that the reset body later carries, next to the token from the
    // code check.
    runTask(holder()->sendOtp(page, "ann@x.io"));
    verifyCode();
    service.on("POST", "/api/auth/reset-password", TestService::json(200, envelopeText("success", "done")));
    runTask(holder()->resetPassword(page, "newpass12", "newpass12"));
    EXPECT_EQ(service.requests().back().jsonBody().dump(),
              R"({"email":"ann@x.io","token":"reset-tok","password":"newpass12","password_confirmation":"newpass12"})");
    // mid(2) skips the two pushes recorded by sending the code and by checking it.
    EXPECT_EQ(ports.lines().mid(2), (QStringList{"toast Password reset successfully!", "clear /login"}));
    EXPECT_FALSE(holder()->state().hasResetToken);
    EXPECT_FALSE(holder()->state().isLoading);

    // The token was dropped after the successful reset, so a second reset is refused locally.
    runTask(holder()->resetPassword(page, "again1234", "again1234"));
    EXPECT_EQ(holder()->state().error, QString("Reset token is missing. Please verify OTP again."));
}

// A 422 refusal keeps the token for another try and publishes its message twice. It navigates
// nowhere beyond the push made by the code check.
TEST_F(ForgotPasswordOverService, ARefusedResetKeepsTheTokenAndPublishesTwice) {
    verifyCode();
    service.on("POST", "/api/auth/reset-password",
               TestService::json(422, envelopeText("error", "The password must contain a number.")));
    const auto sub = watchErrors();
    runTask(holder()->resetPassword(page, "abcdefgh", "abcdefgh"));
    EXPECT_EQ(errorsPublished, (QStringList(2, "The password must contain a number.")));
    EXPECT_TRUE(holder()->state().hasResetToken);
    EXPECT_EQ(ports.lines(), QStringList{"push /reset-password"});
}

}  // namespace
