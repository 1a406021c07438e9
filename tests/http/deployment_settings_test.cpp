// The deployment setting of the service host, "host" or "host:port": the base
// address keeps the port, pinning and the bearer header look at the host name.
#include "http/http_test_support.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

struct HostCase {
    const char* setting;
    const char* baseUrl;
    const char* serviceHost;
};

// In every row the pin " ab12 " comes out trimmed as "ab12". The base address keeps the setting's
// case and port, while serviceHost is lowercased, without the port, and without the brackets of an
// IPv6 literal.
TEST(DeploymentSettings, HostAndHostWithPortTable) {
    const HostCase cases[] = {
        {"api.stocura.example", "https://api.stocura.example", "api.stocura.example"},
        {"API.Stocura.Example", "https://API.Stocura.Example", "api.stocura.example"},
        {"localhost:8443", "https://localhost:8443", "localhost"},
        {" localhost:8443 ", "https://localhost:8443", "localhost"},
        {"127.0.0.1:9000", "https://127.0.0.1:9000", "127.0.0.1"},
        {"[::1]:8443", "https://[::1]:8443", "::1"},
    };
    for (const auto& c : cases) {
        const auto settings = HttpClientSettings::fromDeployment(QString::fromLatin1(c.setting),
                                                                 QStringLiteral(" ab12 "), QByteArray("PEM"));
        EXPECT_EQ(settings.baseUrl, QString::fromLatin1(c.baseUrl)) << c.setting;
        EXPECT_EQ(settings.security.serviceHost, QString::fromLatin1(c.serviceHost)) << c.setting;
        EXPECT_EQ(settings.security.pinnedDigests, QStringList{QStringLiteral("ab12")}) << c.setting;
        EXPECT_EQ(settings.security.extraCaPem, QByteArray("PEM")) << c.setting;
    }
    // A pin of only spaces gives an empty pin list rather than one empty digest.
    EXPECT_TRUE(HttpClientSettings::fromDeployment(QStringLiteral("h"), QStringLiteral("  "), {})
                    .security.pinnedDigests.isEmpty());
}

TEST(DeploymentSettings, CompiledInSettingsGiveAnHttpsBaseAddress) {
    const auto settings = HttpClientSettings::deployed();
    EXPECT_TRUE(settings.baseUrl.startsWith(QStringLiteral("https://")));
    // A colon in serviceHost would mean the port was left in the host name.
    EXPECT_FALSE(settings.security.serviceHost.contains(QLatin1Char(':')));
}

// The shared client built from "localhost:<port>" reaches the service on
// that port, pins its certificate and sends the bearer header.
class DeployedHostWithPort : public ::testing::Test {
protected:
    // The settings point at localhost on the test service's port, pin the given digest and add the
    // test service's CA, so the handshake can succeed against its certificate.
    void useSettings(const QString& pin) {
        auto settings = HttpClientSettings::fromDeployment(QStringLiteral("localhost:%1").arg(service.port()), pin,
                                                           QByteArray::fromStdString(service.certificates().caPem()));
        settings.connectTimeout = std::chrono::seconds(10);
        settings.receiveTimeout = std::chrono::seconds(10);
        env.container().overrideWithValue(httpClientSettingsProvider, std::make_shared<HttpClientSettings>(settings));
        env.secureStore->values.insert(TokenStorageService::kTokenKey, QStringLiteral("tok-1"));
    }
    // The interceptor's shared state is reset after each test, so nothing carries over into the
    // next one.
    ~DeployedHostWithPort() override { AuthInterceptor::resetForTesting(); }

    TestService service;
    AppTestEnvironment env;
};

TEST_F(DeployedHostWithPort, PinnedRequestCarriesTheBearerHeader) {
    // The pin is the SHA-256 of the test service's own leaf certificate, so the handshake passes.
    useSettings(QString::fromStdString(service.certificates().leafSha256()));
    service.on("GET", "/api/home", TestService::envelope("{}"));
    const auto reply = runTask(env.container().read(httpClientProvider)->get(QStringLiteral("/api/home")));
    EXPECT_EQ(reply.statusCode, 200);
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_EQ(service.requests().at(0).header("Authorization"), QByteArray("Bearer tok-1"));
}

TEST_F(DeployedHostWithPort, WrongPinIsRefusedBeforeAnyRequest) {
    // Sixty-four zeros match no certificate, so the connection is refused with badCertificate and
    // the service records no request.
    useSettings(QString(64, QLatin1Char('0')));
    try {
        runTask(env.container().read(httpClientProvider)->get(QStringLiteral("/api/home")));
        FAIL() << "the request went through";
    } catch (const HttpFailure& failure) {
        EXPECT_EQ(failure.kind(), HttpFailureKind::badCertificate);
    }
    EXPECT_EQ(service.requestCount(), 0);
}

}  // namespace
