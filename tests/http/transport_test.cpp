// Pinning and the transport's failure kinds against real sockets, each
// reaching its text of the error extractor.
#include "http/http_test_support.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "core/error/api_exception.h"
#include "core/utils/error_extraction.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Rethrows e and copies an HttpFailure into holder, returning a pointer to that copy; any other
// exception type leaves holder empty and gives nullptr. The pointer stays valid only while holder
// lives.
const HttpFailure* asHttpFailure(const std::exception_ptr& e, std::optional<HttpFailure>& holder) {
    try {
        std::rethrow_exception(e);
    } catch (const HttpFailure& f) {
        holder = f;
    } catch (...) {
    }
    return holder ? &*holder : nullptr;
}

class TransportTest : public HttpFixture {
protected:
    // Starts from the test service's client settings, applies change and overrides the settings
    // provider in the container. Call it before the request that should use the changed settings.
    void useSettings(const std::function<void(HttpClientSettings&)>& change) {
        HttpClientSettings settings = service.clientSettings();
        change(settings);
        env.container().overrideWithValue(httpClientSettingsProvider, std::make_shared<HttpClientSettings>(settings));
    }
    // Returns an empty exception_ptr when the request succeeds, so EXPECT_FALSE(get()) checks for
    // success; a path without a host is taken relative to the base URL.
    std::exception_ptr get(const QString& path = "/api/profile") { return failureOf(client().get(path)); }
};

// With the default settings the service's certificate matches a pinned digest, and exactly one
// request reaches it.
TEST_F(TransportTest, MatchingPinSucceeds) {
    service.on("GET", "/api/profile", TestService::envelope("{}"));
    EXPECT_FALSE(get());
    EXPECT_EQ(service.requestCount(), 1);
}

// A digest of 64 'a' characters matches no certificate the service presents. A request count of
// zero shows the pin check fails before any request, and so before the stored token can be sent.
TEST_F(TransportTest, WrongPinWithValidChainFailsBeforeAnyRequest) {
    storeToken("secret-token");
    useSettings([](HttpClientSettings& s) { s.security.pinnedDigests = {QString(64, QLatin1Char('a'))}; });
    std::optional<HttpFailure> failure;
    ASSERT_TRUE(asHttpFailure(get(), failure));
    EXPECT_EQ(failure->kind(), HttpFailureKind::badCertificate);
    EXPECT_EQ(service.requestCount(), 0);
}

// With an empty pin list the service host is refused outright; chain validation alone does not let
// it through.
TEST_F(TransportTest, NoPinAtAllRefusesTheServiceHost) {
    useSettings([](HttpClientSettings& s) { s.security.pinnedDigests.clear(); });
    std::optional<HttpFailure> failure;
    ASSERT_TRUE(asHttpFailure(get(), failure));
    EXPECT_EQ(failure->kind(), HttpFailureKind::badCertificate);
    EXPECT_EQ(service.requestCount(), 0);
}

// Naming a different service host makes localhost "another host", so the unrelated 'b' pin is not
// consulted and standard chain validation admits it. The token stored for the service host is not
// attached: no Authorization header arrives.
TEST_F(TransportTest, AnotherHostIsAcceptedAfterStandardValidationWithoutTheToken) {
    storeToken("secret-token");
    useSettings([](HttpClientSettings& s) {
        s.security.serviceHost = "api.stocura.test";
        s.security.pinnedDigests = {QString(64, QLatin1Char('b'))};
    });
    service.on("GET", "/api/profile", TestService::envelope("{}"));
    EXPECT_FALSE(get(service.baseUrl() + "/api/profile"));
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_FALSE(service.requests()[0].header("Authorization").has_value());
}

// A freshly generated CA as the extra trust root does not sign the service's chain, so validation
// fails before any request.
TEST_F(TransportTest, AnotherHostWithAnUntrustedChainIsRejected) {
    useSettings([](HttpClientSettings& s) {
        s.security.serviceHost = "api.stocura.test";
        s.security.extraCaPem = QByteArray::fromStdString(TestCertificates::generate()->caPem());  // some other CA
    });
    std::optional<HttpFailure> failure;
    ASSERT_TRUE(asHttpFailure(get(service.baseUrl() + "/api/profile"), failure));
    EXPECT_EQ(failure->kind(), HttpFailureKind::badCertificate);
    EXPECT_EQ(service.requestCount(), 0);
}

// Plain http to the service host is reported as badCertificate, and nothing is sent.
TEST_F(TransportTest, PlainHttpToTheServiceHostIsRejected) {
    storeToken("secret-token");
    useSettings([&](HttpClientSettings& s) { s.baseUrl = QStringLiteral("http://localhost:%1").arg(service.port()); });
    std::optional<HttpFailure> failure;
    ASSERT_TRUE(asHttpFailure(get(), failure));
    EXPECT_EQ(failure->kind(), HttpFailureKind::badCertificate);
    EXPECT_EQ(service.requestCount(), 0);
}

// Listening and then closing the probe yields a local port with no listener, so the connect is
// refused; the extractor maps connectionError to kNoConnection.
TEST_F(TransportTest, RefusedPortIsNoConnection) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    useSettings([&](HttpClientSettings& s) { s.baseUrl = QStringLiteral("https://localhost:%1").arg(port); });
    const auto e = get();
    std::optional<HttpFailure> failure;
    ASSERT_TRUE(asHttpFailure(e, failure));
    EXPECT_EQ(failure->kind(), HttpFailureKind::connectionError);
    EXPECT_EQ(Utils::extractErrMsg(e), Utils::kNoConnection);
}

// The peer accepts TCP but never answers the TLS handshake. The 200 ms connect timeout covers the
// handshake, giving connectionTimeout, and the extractor gives it the same kTimeout text as a
// receive timeout.
TEST_F(TransportTest, SilentPeerDuringTheHandshakeIsAConnectTimeout) {
    QTcpServer silent;  // accepts, never speaks TLS
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    useSettings([&](HttpClientSettings& s) {
        s.baseUrl = QStringLiteral("https://localhost:%1").arg(silent.serverPort());
        s.connectTimeout = std::chrono::milliseconds(200);
    });
    const auto e = get();
    std::optional<HttpFailure> failure;
    ASSERT_TRUE(asHttpFailure(e, failure));
    EXPECT_EQ(failure->kind(), HttpFailureKind::connectionTimeout);
    EXPECT_EQ(Utils::extractErrMsg(e), Utils::kTimeout);
}

// The gate is never released, so the service records the request (count 1) but never answers, and
// the 200 ms receive timeout fires.
TEST_F(TransportTest, StalledReplyIsAReceiveTimeout) {
    useSettings([](HttpClientSettings& s) { s.receiveTimeout = std::chrono::milliseconds(200); });
    service.on("GET", "/api/profile", TestService::envelope("{}").heldBy(std::make_shared<ReplyGate>()));
    const auto e = get();
    std::optional<HttpFailure> failure;
    ASSERT_TRUE(asHttpFailure(e, failure));
    EXPECT_EQ(failure->kind(), HttpFailureKind::receiveTimeout);
    EXPECT_EQ(Utils::extractErrMsg(e), Utils::kTimeout);
    EXPECT_EQ(service.requestCount(), 1);
}

// Waiting for the service to hold the request makes the cancel happen mid-flight. The token is
// shared through a shared_ptr, so cancelling through request reaches the one given to send.
// Releasing the gate afterwards lets the service finish the held reply.
TEST_F(TransportTest, CancelEndsAHeldRequest) {
    auto gate = std::make_shared<ReplyGate>();
    service.on("GET", "/api/profile", TestService::envelope("{}").heldBy(gate));
    HttpRequest request;
    request.path = "/api/profile";
    request.cancelToken = std::make_shared<CancelToken>();
    auto task = client().send(request);
    ASSERT_TRUE(service.waitForRequests(1));
    request.cancelToken->cancel();
    std::optional<HttpFailure> failure;
    ASSERT_TRUE(asHttpFailure(failureOf(std::move(task)), failure));
    EXPECT_EQ(failure->kind(), HttpFailureKind::cancel);
    gate->release();
}

TEST_F(TransportTest, ErrorBodiesOfEachShape) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        QString text;
        std::optional<QString> code;
    };
    // Text precedence as the cases show: a non-empty envelope message, else kNoPermission for an
    // empty one on 403; a non-text envelope message falls through to a top-level message; no
    // message gives kRequestFailed; and a text or malformed JSON body gives "The server answered
    // with status N." Codes come from the envelope or the top level.
    const std::vector<Case> cases = {
        {"403 envelope message",
         TestService::json(403, R"({"response": {"message": "Not your shop", "code": "E403"}})"), "Not your shop",
         QString("E403")},
        {"403 empty message", TestService::json(403, R"({"response": {"message": ""}})"), Utils::kNoPermission,
         std::nullopt},
        {"403 numeric envelope message, top-level text",
         TestService::json(403, R"({"response": {"message": 3}, "message": "Top"})"), "Top", std::nullopt},
        {"422 top-level message and code", TestService::json(422, R"({"message": "Bad input", "code": "V1"})"),
         "Bad input", QString("V1")},
        {"500 without message", TestService::json(500, R"({"error": true})"), Utils::kRequestFailed, std::nullopt},
        {"502 text body", TestService::text(502, "Bad gateway"), "The server answered with status 502.", std::nullopt},
        {"400 malformed JSON", TestService::json(400, R"({"message": )"), "The server answered with status 400.",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", "/api/profile", c.reply);
        const auto e = get();
        EXPECT_EQ(Utils::extractErrMsg(e), c.text);
        EXPECT_EQ(Utils::extractErrCode(e), c.code);
        const ApiException converted = ApiException::fromFailure(e);
        EXPECT_EQ(converted.message(), c.text);
        // The converted exception keeps the HTTP status here, unlike conversion failures on a 200
        // reply.
        EXPECT_EQ(converted.statusCode(), c.reply.status);
    }
}

// The extractor passes on the client's own failure text for a certificate failure rather than one
// of its generic texts.
TEST_F(TransportTest, BadCertificateReachesTheExtractorWithTheClientsText) {
    useSettings([](HttpClientSettings& s) { s.security.pinnedDigests = {QString(64, QLatin1Char('c'))}; });
    const auto e = get();
    std::optional<HttpFailure> failure;
    ASSERT_TRUE(asHttpFailure(e, failure));
    EXPECT_EQ(failure->kind(), HttpFailureKind::badCertificate);
    const QString text = Utils::extractErrMsg(e);
    EXPECT_EQ(text, failure->message().value_or(QString()));
    EXPECT_FALSE(text.isEmpty());
    EXPECT_NE(text, Utils::kRequestFailed);
    EXPECT_NE(text, Utils::kNoConnection);
}

// 2000 numbers make the body large. The test requires that a Content-Encoding header came back and
// that the parsed data array still holds all 2000 entries.
TEST_F(TransportTest, CompressedRepliesAreDecoded) {
    std::string big = R"({"response": {"status": "success", "message": "OK"}, "data": [)";
    for (int i = 0; i < 2000; ++i) big += (i ? "," : "") + std::to_string(i);
    big += "]}";
    service.on("GET", "/api/profile", TestService::json(200, big));
    const HttpResponse response = runTask(client().get("/api/profile"));
    ASSERT_TRUE(response.header("Content-Encoding").has_value());
    ASSERT_TRUE(response.body.object());
    EXPECT_EQ(response.body.object()->at("data").size(), 2000u);
}

TEST_F(TransportTest, QueryTextArrivesIntact) {
    service.on("GET", "/api/stocks", TestService::json(200, "{}"));
    // Contains the characters & = + # space % / ?, which are reserved or special in a URL, plus
    // non-Latin text; all must come back unchanged.
    const QString keyword = QStringLiteral("a&b=c+d#e %/?ပစ္စည်း");
    // addEach repeats the key once per value, so the service sees three pairs in the order they
    // were added.
    runTask(client().get("/api/stocks", QueryParams().add("keyword", keyword).addEach("group_ids[]", {4, 5})));
    const auto query = service.requests().at(0).query;
    ASSERT_EQ(query.size(), 3u);
    EXPECT_EQ(query[0], std::make_pair(QString("keyword"), keyword));
    EXPECT_EQ(query[1], std::make_pair(QString("group_ids[]"), QString("4")));
    EXPECT_EQ(query[2], std::make_pair(QString("group_ids[]"), QString("5")));
}

}  // namespace
