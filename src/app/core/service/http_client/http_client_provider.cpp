#include "core/service/http_client/http_client_provider.h"

#include "core/config/deployment_config.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/service/token_storage_service.h"

namespace stocura {

HttpClientSettings HttpClientSettings::deployed() {
    HttpClientSettings settings;
    const QString host = QString::fromUtf8(deployment::kServiceHost);
    settings.baseUrl = QStringLiteral("https://") + host;
    settings.security.serviceHost = host;
    if (const QString pin = QString::fromUtf8(deployment::kServicePinSha256).trimmed(); !pin.isEmpty())
        settings.security.pinnedDigests << pin;
    settings.security.extraCaPem = QByteArray(deployment::kExtraCaPem);
    return settings;
}

const Provider<HttpClientSettings> httpClientSettingsProvider{
    "httpClientSettings", [](ProviderContainer&) { return std::make_shared<HttpClientSettings>(HttpClientSettings::deployed()); }};

const Provider<HttpClient> httpClientProvider{"httpClient", [](ProviderContainer& c) {
    const auto settings = c.read(httpClientSettingsProvider);
    HttpClientOptions options;
    options.baseUrl = settings->baseUrl;
    options.connectTimeout = settings->connectTimeout;
    options.receiveTimeout = settings->receiveTimeout;
    auto client = std::make_shared<HttpClient>(options, TransportSecurity::createPinnedAdapter(settings->security));
    client->addInterceptor(
        std::make_shared<AuthInterceptor>(c.read(tokenStorageProvider), settings->security.serviceHost, &c));
    return client;
}};

const Provider<ApiService> apiServiceProvider{"apiService", [](ProviderContainer& c) {
    const auto settings = c.read(httpClientSettingsProvider);
    return std::make_shared<ApiService>(c.read(httpClientProvider), settings->baseUrl);
}};

}  // namespace stocura
