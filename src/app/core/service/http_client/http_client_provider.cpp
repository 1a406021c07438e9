/*
 * Turns the deployment constants into client settings and registers the providers that build the
 * shared client and API service from them. The client gets the pinned transport adapter and an
 * AuthInterceptor. The API service gets that client and the same base address.
 */
#include "core/service/http_client/http_client_provider.h"

#include <QUrl>

#include "core/config/deployment_config.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/service/token_storage_service.h"

namespace stocura {

HttpClientSettings HttpClientSettings::deployed() {
    return fromDeployment(QString::fromUtf8(deployment::kServiceHost), QString::fromUtf8(deployment::kServicePinSha256),
                          QByteArray(deployment::kExtraCaPem));
}

HttpClientSettings HttpClientSettings::fromDeployment(const QString& serviceHost, const QString& pinSha256,
                                                      const QByteArray& extraCaPem) {
    const QString setting = serviceHost.trimmed();
    // QUrl splits "host:port" (and "[v6]:port") the way the requests will be addressed.
    const QUrl url(QStringLiteral("https://") + setting);
    HttpClientSettings settings;
    settings.baseUrl = QStringLiteral("https://") + setting;
    settings.security.serviceHost = url.isValid() ? url.host().toLower() : setting.toLower();
    // Only a non-blank pin is added, and it is trimmed first.
    if (const QString pin = pinSha256.trimmed(); !pin.isEmpty()) settings.security.pinnedDigests << pin;
    settings.security.extraCaPem = extraCaPem;
    return settings;
}

const Provider<HttpClientSettings> httpClientSettingsProvider{
    "httpClientSettings",
    [](ProviderContainer&) { return std::make_shared<HttpClientSettings>(HttpClientSettings::deployed()); }};

const Provider<HttpClient> httpClientProvider{
    "httpClient", [](ProviderContainer& c) {
        const auto settings = c.read(httpClientSettingsProvider);
        HttpClientOptions options;
        options.baseUrl = settings->baseUrl;
        options.connectTimeout = settings->connectTimeout;
        options.receiveTimeout = settings->receiveTimeout;
        // The interceptor gets the same lowercased host that the pinning compares, and the
        // container.
        auto client = std::make_shared<HttpClient>(options, TransportSecurity::createPinnedAdapter(settings->security));
        client->addInterceptor(
            std::make_shared<AuthInterceptor>(c.read(tokenStorageProvider), settings->security.serviceHost, &c));
        return client;
    }};

// Reads the client and the settings from the container rather than building its own, so both use
// one base address.
const Provider<ApiService> apiServiceProvider{"apiService", [](ProviderContainer& c) {
                                                  const auto settings = c.read(httpClientSettingsProvider);
                                                  return std::make_shared<ApiService>(c.read(httpClientProvider),
                                                                                      settings->baseUrl);
                                              }};

}  // namespace stocura
