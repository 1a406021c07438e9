#pragma once

// Points the application's shared HTTP client at an in-process stand-in
// service (tools/standin_service): its address, pinned leaf and CA. Only
// test programs that link stocura_standin include this.
#include <memory>

#include "core/service/http_client/http_client_provider.h"
#include "standin_service/standin_service.h"
#include "state/provider.h"

namespace stocura::testing {

inline HttpClientSettings standinClientSettings(const standin::StandinService& standin) {
    HttpClientSettings settings = HttpClientSettings::fromDeployment(QString::fromStdString(standin.hostSetting()),
                                                                     QString::fromStdString(standin.pinSha256()),
                                                                     QByteArray::fromStdString(standin.caPem()));
    settings.connectTimeout = std::chrono::seconds(10);
    settings.receiveTimeout = std::chrono::seconds(30);
    return settings;
}

inline void installStandin(const standin::StandinService& standin, ProviderContainer& container) {
    container.overrideWithValue(httpClientSettingsProvider,
                                std::make_shared<HttpClientSettings>(standinClientSettings(standin)));
}

}  // namespace stocura::testing
