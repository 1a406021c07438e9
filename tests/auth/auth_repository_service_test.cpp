// The account repository over the HTTPS test service: one request per
// operation, bodies exactly as given, replies handed back whatever their
// status, failures passed through unchanged.
#include "auth/auth_test_support.h"
#include "features/auth/provider/auth_providers.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

using AuthRepositoryOverService = HttpFixture;

// One table drives every repository operation. The service answers all of them with the same
// reply, so only the sent method, path and body vary between cases.
TEST_F(AuthRepositoryOverService, EachOperationSendsOneRequestWithItsBody) {
    using Op = std::function<QCoro::Task<>(auth::AuthRepository&)>;
    struct Case {
        const char* label;
        QByteArray method;
        QString path;
        Op op;
        std::string body;  // "" for no body
    };
    // The padded, mixed-case address reaches every expected body unchanged, which shows the
    // repository passes inputs through without trimming or lower-casing. The padded login password
    // does the same.
    const QString spaced = QStringLiteral("  A@x.io ");
    const std::vector<Case> cases = {
        {"login", "POST", "/api/auth/login",
         [&](auth::AuthRepository& r) -> QCoro::Task<> { co_await r.login(spaced, QStringLiteral(" pw ")); },
         R"({"email":"  A@x.io ","password":" pw "})"},
        {"register", "POST", "/api/auth/register",
         [&](auth::AuthRepository& r) -> QCoro::Task<> {
             co_await r.registerUser(QStringLiteral("Ann"), spaced, QStringLiteral("p1"), QStringLiteral("p2"));
         },
         R"({"name":"Ann","email":"  A@x.io ","password":"p1","password_confirmation":"p2"})"},
        {"verify e-mail", "POST", "/api/auth/verify-email/verify",
         [&](auth::AuthRepository& r) -> QCoro::Task<> { co_await r.verifyEmail(spaced, QStringLiteral("012345")); },
         R"({"email":"  A@x.io ","otp":"012345"})"},
        {"resend", "POST", "/api/auth/verify-email/send",
         [&](auth::AuthRepository& r) -> QCoro::Task<> { co_await r.resendVerificationEmail(spaced); },
         R"({"email":"  A@x.io "})"},
        {"forgot password", "POST", "/api/auth/forgot-password",
         [&](auth::AuthRepository& r) -> QCoro::Task<> { co_await r.forgotPassword(spaced); },
         R"({"email":"  A@x.io "})"},
        {"code check", "POST", "/api/auth/forgot-password/verify",
         [&](auth::AuthRepository& r) -> QCoro::Task<> {
             co_await r.verifyForgotPassword(spaced, QStringLiteral("654321"));
         },
         R"({"email":"  A@x.io ","otp":"654321"})"},
        {"reset", "POST", "/api/auth/reset-password",
         [&](auth::AuthRepository& r) -> QCoro::Task<> {
             co_await r.resetPassword(spaced, QStringLiteral("rt"), QStringLiteral("newpass1"),
                                      QStringLiteral("newpass1"));
         },
         R"({"email":"  A@x.io ","token":"rt","password":"newpass1","password_confirmation":"newpass1"})"},
        {"logout", "POST", "/api/logout", [](auth::AuthRepository& r) -> QCoro::Task<> { co_await r.logout(); }, ""},
        {"delete account", "DELETE", "/api/profile",
         [](auth::AuthRepository& r) -> QCoro::Task<> { co_await r.deleteAccount(); }, ""},
    };
    // A 200 reply with status error, and data that also reads as a code-check reply, lets every
    // operation finish without throwing, whichever record it builds.
    service.setHandler([](const RecordedRequest&) {
        return TestService::json(200,
                                 envelopeText("error", "judged by the caller", R"({"token": "t", "expires_at": "e"})"));
    });
    const auto repository = env.container().read(authRepositoryProvider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared for each case so that the single recorded request belongs to the current
        // operation.
        service.clearRequests();
        runTask(c.op(*repository));
        // ASSERT stops the case before requests().at(0) can run with nothing recorded.
        ASSERT_EQ(service.requestCount(), 1);
        const RecordedRequest r = service.requests().at(0);
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.path, c.path);
        // Bodies are compared as compact JSON text, so key order matters. Logout and account
        // deletion must send no body bytes at all.
        if (c.body.empty())
            EXPECT_TRUE(r.body.isEmpty());
        else
            EXPECT_EQ(r.jsonBody().dump(), c.body);
    }
}

TEST_F(AuthRepositoryOverService, RepliesAreHandedBackWhateverTheirStatus) {
    const auto repository = env.container().read(authRepositoryProvider);
    // A refused login still comes back as a reply: the status stays error for the caller to judge,
    // and the empty data object reads as the default record.
    service.enqueue("POST", "/api/auth/login", TestService::json(200, envelopeText("error", "nope", "{}")));
    const auto refused = runTask(repository->login("a@x.io", "pw"));
    EXPECT_EQ(refused.response.status, "error");
    ASSERT_TRUE(refused.data);
    EXPECT_EQ(*refused.data, auth::LoginResponse{});

    // The data from register is kept as raw JSON, so an array is handed back and dumps in compact
    // form.
    service.enqueue("POST", "/api/auth/register", TestService::json(200, envelopeText("success", "ok", "[1, 2]")));
    const auto registered = runTask(repository->registerUser("n", "a@x.io", "p", "p"));
    EXPECT_EQ(registered.data->dump(), "[1,2]");
}

TEST_F(AuthRepositoryOverService, FailuresPassThroughUnchanged) {
    const auto repository = env.container().read(authRepositoryProvider);
    // A success envelope whose data holds a flag as a string fails the record read. That
    // JsonReadError leaves login unchanged instead of becoming a reply.
    service.enqueue("POST", "/api/auth/login",
                    TestService::json(200, envelopeText("success", "ok", R"({"is_email_verified": "false"})")));
    EXPECT_THROW(runTask(repository->login("a@x.io", "pw")), json::JsonReadError);

    // A code-check reply without expires_at fails in the same way.
    service.enqueue("POST", "/api/auth/forgot-password/verify",
                    TestService::json(200, envelopeText("success", "ok", R"({"token": "rt"})")));
    EXPECT_THROW(runTask(repository->verifyForgotPassword("a@x.io", "123456")), json::JsonReadError);

    // A 422 surfaces as an HttpFailure that still carries the response and its status code.
    service.enqueue("POST", "/api/auth/login", TestService::json(422, envelopeText("error", "Bad")));
    try {
        runTask(repository->login("a@x.io", "pw"));
        FAIL() << "no failure";
    } catch (const HttpFailure& failure) {
        ASSERT_TRUE(failure.response());
        EXPECT_EQ(failure.response()->statusCode, 422);
    }
}

TEST_F(AuthRepositoryOverService, ACancelledLogoutEndsWithTheCancelFailure) {
    const auto repository = env.container().read(authRepositoryProvider);
    const auto gate = std::make_shared<ReplyGate>();
    // The gate holds the reply back, so the request stays in flight until the cancel below.
    service.on("POST", "/api/logout", TestService::json(200, envelopeText("success", "bye")).heldBy(gate));
    const auto cancel = std::make_shared<CancelToken>();
    // QCoro tasks start when called, so the request goes out before runTask. waitForRequests
    // confirms it reached the service before the cancel fires.
    auto task = repository->logout(cancel);
    ASSERT_TRUE(service.waitForRequests(1));
    cancel->cancel();
    try {
        runTask(std::move(task));
        FAIL() << "no failure";
    } catch (const HttpFailure& failure) {
        // The failure comes from the cancel, not from the held reply, which is released only
        // afterwards.
        EXPECT_EQ(failure.kind(), HttpFailureKind::cancel);
    }
    gate->release();
}

}  // namespace
