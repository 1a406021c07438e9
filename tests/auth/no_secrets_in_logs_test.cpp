// With every stocura.* category on, the account flows leave no password,
// one-time code or token in any log line.
#include "auth/auth_test_support.h"
#include "features/auth/provider/auth_providers.h"
#include "support/log_capture.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

using NoSecretsInLogs = AuthHolderFixture;

// The queued and fixed replies give each account flow a success or an error path: a token-bearing
// login, a rejected login, a 422 body that echoes the sign-up password, two code checks that
// return tokens, and a reset that fails with a body that is not JSON.
TEST_F(NoSecretsInLogs, SignInSignUpCodeCheckAndReset) {
    // Each entry appears literally in a request argument or a reply body below, so any log line
    // that copies one of them fails the test.
    const QStringList secrets = {"Pw-Secret-1", "Pw-Secret-2", "918273", "bearer-tok-xyz", "reset-tok-abc"};
    LogCapture capture;

    // The two queued login replies are used by the two login calls in turn, so the first login
    // succeeds with a token and the second gets the 401 error.
    service.enqueue("POST", "/api/auth/login",
                    TestService::json(200, envelopeText("success", "ok", R"({"access_token": "bearer-tok-xyz"})")));
    service.enqueue("POST", "/api/auth/login", TestService::json(401, envelopeText("error", "Wrong password")));
    // The error detail is the password itself, so logging the raw error body of the sign-up would
    // leak it.
    service.enqueue("POST", "/api/auth/register", TestService::json(422, R"({"detail": "Pw-Secret-2"})"));
    service.on("POST", "/api/auth/verify-email/verify",
               TestService::json(200, envelopeText("success", "ok", R"({"access_token": "bearer-tok-xyz"})")));
    service.on(
        "POST", "/api/auth/forgot-password/verify",
        TestService::json(200, envelopeText("success", "ok", R"({"token": "reset-tok-abc", "expires_at": "x"})")));
    service.on("POST", "/api/auth/reset-password", TestService::json(500, "not json"));

    const auto auth = env.container().read(authProvider);
    runTask(auth->login(page, "ann@x.io", "Pw-Secret-1"));
    runTask(auth->login(page, "ann@x.io", "Pw-Secret-1"));
    runTask(auth->signUp(page, "Ann", "ann@x.io", "Pw-Secret-2", "Pw-Secret-2"));
    const auto verification = env.container().read(emailVerificationProvider);
    verification->setEmail("ann@x.io");
    runTask(verification->verifyOtp(page, "918273"));
    const auto reset = env.container().read(forgotPasswordProvider);
    runTask(reset->verifyOtp(page, "918273"));
    runTask(reset->resetPassword(page, "Pw-Secret-2", "Pw-Secret-2"));
    // Storing the token first makes the next request carry it in its bearer header, which covers
    // header logging; the request's own outcome is not checked.
    storeToken("bearer-tok-xyz");
    failureOf(env.container().read(httpClientProvider)->get("/api/home"));  // a request with the bearer header

    // Two logins, one sign-up, two code checks, one reset and the home request make seven
    // requests.
    EXPECT_GE(service.requestCount(), 7);
    // Without this the loop below would pass with nothing to check.
    EXPECT_FALSE(capture.lines().isEmpty()) << "the categories were on";
    for (const QString& line : capture.lines())
        for (const QString& secret : secrets) EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

}  // namespace
