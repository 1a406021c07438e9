// The request hook's headers and the session-expiry sequence, against the
// real test service, with the sheet replaced by a double.
#include "http/http_test_support.h"

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "async/detached.h"
#include "core/routes/app_route.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/service/time_zone_service.h"
#include "core/widget/custom_button.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "core/widget/session_expired_sheet.h"
#include "support/doubles/fake_session_presenter.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

class AuthInterceptorTest : public HttpFixture {
protected:
    // Every route is built as a QLabel named after its route, so the stack and the top page can be
    // checked by name.
    AuthInterceptorTest()
        : navigator([](const RouteSettings& s) {
              // Pages keep their settings here so the tests can tell them apart.
              return AppRoute{s.name, s.arguments, s, [name = s.name] {
                                  auto* page = new QLabel(name);
                                  page->setObjectName(name);
                                  return static_cast<QWidget*>(page);
                              }};
          }) {
        // The presenter double stands in for the sheet, and the tests set or script its answer.
        env.container().overrideWithValue<SessionExpiredPresenter>(sessionExpiredPresenterProvider, presenter);
        // The navigator is bound as the root navigator and starts two deep: /dashboard under
        // /stock-list.
        Config::navigatorKey().bind(&navigator);
        navigator.pushNamed("/dashboard");
        navigator.pushNamed("/stock-list");
    }

    // Returns an empty string when there is no top route or it has no settings.
    QString topRouteName() const {
        const auto top = navigator.topRoute();
        return top && top->settings ? top->settings->name : QString();
    }

    QCoro::Task<HttpResponse> getProfile() { return client().get("/api/profile"); }
    // The default body puts "Unauthenticated." in the envelope's message, which the expiry table
    // counts as an expiry.
    void replyUnauthenticated(
        const std::string& body = R"({"response": {"status": "error", "message": "Unauthenticated."}})") {
        service.on("GET", "/api/profile", TestService::json(401, body));
    }

    std::shared_ptr<FakeSessionPresenter> presenter = std::make_shared<FakeSessionPresenter>();
    Navigator navigator;
};

// Any exception that is not an HttpFailure maps to unknown, so such an exception fails the
// badResponse checks.
HttpFailureKind kindOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const HttpFailure& f) {
        return f.kind();
    } catch (...) {
        return HttpFailureKind::unknown;
    }
}

struct ExpiryCase {
    const char* name;
    int status;
    ScriptedReply reply;
    bool expires;
};

// Every case ends in badResponse, but only the expiring cases show the sheet and remove the token;
// a 403 or a 401 with another envelope message does not.
TEST_F(AuthInterceptorTest, ExpiryTable) {
    const std::vector<ExpiryCase> cases = {
        {"envelope message", 401,
         TestService::json(401, R"({"response": {"status": "error", "message": "Unauthenticated."}})"), true},
        {"top-level message", 401, TestService::json(401, R"({"message": "Unauthenticated"})"), true},
        {"text body", 401, TestService::text(401, "unauthenticated"), true},
        {"refused sign-in", 401,
         TestService::json(401, R"({"response": {"status": "error", "message": "Invalid credentials"}})"), false},
        {"envelope without the word wins over top-level with it", 401,
         TestService::json(401, R"({"response": {"message": "Token revoked"}, "message": "Unauthenticated"})"), false},
        {"forbidden", 403, TestService::json(403, R"({"response": {"message": "Unauthenticated."}})"), false},
    };
    // The double is given closed as its answer up front, so each request finishes without the test
    // deciding.
    presenter->immediate = SessionSheetChoice::closed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The token is stored again in each case, because an expiring case removes it.
        storeToken("tok");
        // The presenter and store live across cases, so shown and removes are compared against
        // their values before the request.
        const int shownBefore = presenter->shown;
        const int removesBefore = env.secureStore->removes;
        service.on("GET", "/api/profile", c.reply);
        const auto failure = failureOf(getProfile());
        ASSERT_TRUE(failure);
        EXPECT_EQ(kindOf(failure), HttpFailureKind::badResponse);
        EXPECT_EQ(presenter->shown - shownBefore, c.expires ? 1 : 0);
        EXPECT_EQ(env.secureStore->removes - removesBefore, c.expires ? 1 : 0);
        EXPECT_EQ(env.secureStore->values.contains(TokenStorageService::kTokenKey), !c.expires);
        EXPECT_FALSE(AuthInterceptor::sessionSheetShowing());
        // Depth 2 means a closed sheet leaves the pages as they were.
        EXPECT_EQ(navigator.depth(), 2);
    }
}

TEST_F(AuthInterceptorTest, OkClearsTheStackToLoginBeforeTheCallerSeesTheFailure) {
    storeToken("tok");
    replyUnauthenticated();
    auto task = getProfile();
    // The wait ends once the double reports the sheet open; the token is already gone by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenter->open; }));
    EXPECT_TRUE(AuthInterceptor::sessionSheetShowing());
    EXPECT_FALSE(env.secureStore->values.contains(TokenStorageService::kTokenKey));
    // The caller is still waiting while the sheet is open.
    QCoreApplication::processEvents();
    // Even after pending events are processed the request is not finished, so its failure is held
    // until the sheet is answered.
    EXPECT_FALSE(task.isReady());

    presenter->decide(SessionSheetChoice::ok);
    const auto failure = failureOf(std::move(task));
    EXPECT_EQ(kindOf(failure), HttpFailureKind::badResponse);
    // After ok, the stack holds only /login, and this is already true when the caller receives the
    // failure.
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(topRouteName(), "/login");
    EXPECT_FALSE(AuthInterceptor::sessionSheetShowing());
}

TEST_F(AuthInterceptorTest, TwoSimultaneousExpiriesGiveOneSheetAndOneDeletion) {
    storeToken("tok");
    replyUnauthenticated();
    auto first = getProfile();
    auto second = getProfile();
    // The wait needs the sheet open and one of the two requests finished, so one caller gets its
    // failure while the other's sheet is still open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenter->open && (first.isReady() || second.isReady()); }));
    // Both requests expired, yet there is one sheet and one token removal.
    EXPECT_EQ(presenter->shown, 1);
    EXPECT_EQ(env.secureStore->removes, 1);

    presenter->decide(SessionSheetChoice::ok);
    EXPECT_EQ(kindOf(failureOf(std::move(first))), HttpFailureKind::badResponse);
    EXPECT_EQ(kindOf(failureOf(std::move(second))), HttpFailureKind::badResponse);
    EXPECT_EQ(presenter->shown, 1);
    EXPECT_EQ(env.secureStore->removes, 1);
}

TEST_F(AuthInterceptorTest, CancelLeavesTheUserOnThePageWithoutAToken) {
    storeToken("tok");
    replyUnauthenticated();
    presenter->immediate = SessionSheetChoice::cancel;
    // With cancel, the user stays on /stock-list and the stack stays two deep.
    failureOf(getProfile());
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(topRouteName(), "/stock-list");

    // The next request goes out without a token; another expiry shows the sheet again.
    failureOf(getProfile());
    const auto requests = service.requests();
    // The first request carried the token; the second went out without one and still produced a
    // second sheet.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Authorization"), QByteArray("Bearer tok"));
    EXPECT_FALSE(requests[1].header("Authorization").has_value());
    EXPECT_EQ(presenter->shown, 2);
}

TEST_F(AuthInterceptorTest, WithoutARootNavigatorNoSheetIsShown) {
    // With no root navigator bound, the token is still removed but no sheet is shown.
    Config::navigatorKey().bind(nullptr);
    storeToken("tok");
    replyUnauthenticated();
    EXPECT_EQ(kindOf(failureOf(getProfile())), HttpFailureKind::badResponse);
    EXPECT_EQ(presenter->shown, 0);
    EXPECT_FALSE(env.secureStore->values.contains(TokenStorageService::kTokenKey));
    EXPECT_FALSE(AuthInterceptor::sessionSheetShowing());
}

TEST_F(AuthInterceptorTest, AFailingStepClearsTheFlagAndEndsTheRequestWithItsError) {
    storeToken("tok");
    replyUnauthenticated();
    // The double throws when asked to show the sheet, and the request fails with that same
    // message.
    presenter->failWith = "sheet broke";
    const auto failure = failureOf(getProfile());
    EXPECT_EQ(describeException(failure), "sheet broke");
    EXPECT_FALSE(AuthInterceptor::sessionSheetShowing());
}

TEST_F(AuthInterceptorTest, HeadersOfEveryRequest) {
    struct Case {
        const char* name;
        std::optional<QString> token;
        QString zone;
        bool zoneFails;
        std::optional<QByteArray> authorization;
        QByteArray timezone;
    };
    // An empty stored token sends no Authorization header, the same as having no token.
    const std::vector<Case> cases = {
        {"token and zone", QString("abc"), "Asia/Yangon", false, QByteArray("Bearer abc"), "Asia/Yangon"},
        {"no token", std::nullopt, "Europe/Berlin", false, std::nullopt, "Europe/Berlin"},
        {"empty token", QString(""), "Europe/Berlin", false, std::nullopt, "Europe/Berlin"},
    };
    service.on("GET", "/api/profile", TestService::envelope("{}"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cached zone and token state and the stored values are cleared, so no case inherits the
        // previous one's values.
        TimeZoneService::resetForTesting();
        TokenStorageService::resetForTesting();
        env.secureStore->values.clear();
        if (c.token) storeToken(*c.token);
        env.timeZone->zone = c.zone;
        env.timeZone->fail = c.zoneFails;
        // Recorded requests are cleared, so at(0) is this case's request.
        service.clearRequests();
        runTask(getProfile());
        const RecordedRequest r = service.requests().at(0);
        EXPECT_EQ(r.header("Authorization"), c.authorization);
        EXPECT_EQ(r.header("X-Timezone"), c.timezone);
    }
}

// The test server's parser drops headers with an empty value, so the raw
// request text is read from a plain socket (another host than the service host).
TEST_F(AuthInterceptorTest, UnknownTimeZoneSendsAnEmptyHeader) {
    // An empty zone and a failing lookup are both expected to send X-Timezone with an empty value.
    for (bool lookupFails : {false, true}) {
        SCOPED_TRACE(lookupFails ? "lookup fails" : "empty zone");
        TimeZoneService::resetForTesting();
        env.timeZone->zone = lookupFails ? "Asia/Yangon" : "";
        env.timeZone->fail = lookupFails;
        QTcpServer raw;
        ASSERT_TRUE(raw.listen(QHostAddress::LocalHost));
        QByteArray received;
        QObject::connect(&raw, &QTcpServer::newConnection, [&] {
            QTcpSocket* socket = raw.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [&received, socket] {
                received += socket->readAll();
                // A minimal 200 with zero length is written once the blank line ending the headers
                // has arrived, so the request completes.
                if (received.contains("\r\n\r\n")) socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
            });
        });
        runTask(client().get(QStringLiteral("http://127.0.0.1:%1/api/ping").arg(raw.serverPort())));
        // The raw text must hold the header line with nothing after the colon.
        EXPECT_TRUE(received.contains("\r\nX-Timezone:\r\n")) << received.toStdString();
    }
}

TEST_F(AuthInterceptorTest, TheRealSheetsOkClearsTheStackToSignInBeforeTheCallerSeesTheError) {
    // The real sheet presenter replaces the double, so the test clicks the actual confirmation
    // sheet.
    env.container().overrideWith<SessionExpiredPresenter>(sessionExpiredPresenterProvider, [](ProviderContainer&) {
        return std::make_shared<SessionExpiredSheetPresenter>();
    });
    // The navigator is sized and shown so that the sheet can appear as its child widget.
    navigator.resize(400, 700);
    navigator.show();
    storeToken("tok");
    replyUnauthenticated();
    auto task = getProfile();
    ReusableConfirmationSheet* sheet = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (sheet = navigator.findChild<ReusableConfirmationSheet*>()) != nullptr; }));
    EXPECT_FALSE(task.isReady());

    // Clicking the confirm button takes the same path as ok: the stack is cleared to /login before
    // the failure arrives.
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    const auto failure = failureOf(std::move(task));
    EXPECT_EQ(kindOf(failure), HttpFailureKind::badResponse);
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(topRouteName(), "/login");
    EXPECT_FALSE(env.secureStore->values.contains(TokenStorageService::kTokenKey));
}

}  // namespace
