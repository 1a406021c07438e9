#pragma once

#include <QString>

#include <chrono>

#include "core/data/api/api_service.h"
#include "core/service/http_client/http_client.h"
#include "core/service/http_client/transport_security.h"
#include "state/provider.h"

namespace stocura {

// Where and how the shared client connects. The default comes from the
// compiled-in deployment settings; tests override the provider.
struct HttpClientSettings {
    QString baseUrl;  // "https://" + service host
    TransportSecurity::Settings security;
    std::chrono::milliseconds connectTimeout{300'000};
    std::chrono::milliseconds receiveTimeout{300'000};

    // From the compiled-in deployment settings.
    static HttpClientSettings deployed();
    // serviceHost is "host" or "host:port" (IPv6 in brackets): the base
    // address keeps the port; pinning and the bearer header compare the
    // host name alone.
    static HttpClientSettings fromDeployment(const QString& serviceHost, const QString& pinSha256,
                                             const QByteArray& extraCaPem);
};

extern const Provider<HttpClientSettings> httpClientSettingsProvider;
// The shared client: base address, JSON default headers, time-outs, the
// pinned adapter and the AuthInterceptor. Created on first use, kept for the run.
extern const Provider<HttpClient> httpClientProvider;
// The shared ApiService over that client, with the same base address.
extern const Provider<ApiService> apiServiceProvider;

}  // namespace stocura
