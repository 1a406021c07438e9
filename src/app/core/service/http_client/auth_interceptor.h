#pragma once

#include <QString>

#include <memory>

#include "core/service/http_client/http_interceptor.h"

namespace stocura {

class ProviderContainer;
class TokenStorageService;

// Adds the time-zone and bearer headers to every request and turns an
// expired session (401 whose message contains "unauthenticated") into one
// "Session expired" sheet at a time, the stored token deleted.
class AuthInterceptor : public HttpInterceptor {
public:
    // The container gives the sheet's presenter when a sequence starts.
    AuthInterceptor(std::shared_ptr<TokenStorageService> tokenStorage, QString serviceHost,
                    ProviderContainer* container);

    QCoro::Task<> onRequest(HttpRequest& request) override;
    QCoro::Task<> onError(const HttpFailure& failure) override;

    // The process-wide session-sheet flag: set while an expiry sequence runs.
    static bool sessionSheetShowing();
    static void resetForTesting();

    // The message the expiry check tests: the envelope's response.message,
    // else the body's own message, else a text body itself.
    static std::optional<QString> failureMessage(const HttpFailure& failure);

private:
    QCoro::Task<> runExpirySequence();

    std::shared_ptr<TokenStorageService> tokenStorage_;
    QString serviceHost_;
    ProviderContainer* container_;
};

}  // namespace stocura
