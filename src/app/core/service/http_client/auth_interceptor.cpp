/*
 * Adds request headers and reacts to expired sessions for the HTTP client. onRequest always sets
 * X-Timezone, and adds a bearer token only for requests to the configured host. onError looks for
 * a 401 whose message mentions "unauthenticated" and runs one expiry sequence at a time behind a
 * process-wide flag. The sequence deletes the token and shows the sheet; on OK it resets user data
 * and clears the stack to the login route.
 */
#include "core/service/http_client/auth_interceptor.h"

#include <QLoggingCategory>

#include "async/detached.h"
#include "core/port/navigation_port.h"
#include "core/port/route_names.h"
#include "core/service/http_client/session_expired_presenter.h"
#include "core/service/time_zone_service.h"
#include "core/service/token_storage_service.h"
#include "core/session/user_scope.h"
#include "core/utils/error_extraction.h"

Q_LOGGING_CATEGORY(lcAuth, "stocura.auth")

namespace stocura {

namespace {
// A function-local static shared by every interceptor instance, so the one-at-a-time rule holds
// across all of them.
bool& sessionSheetFlag() {
    static bool flag = false;
    return flag;
}
}  // namespace

AuthInterceptor::AuthInterceptor(std::shared_ptr<TokenStorageService> tokenStorage, QString serviceHost,
                                 ProviderContainer* container)
    : tokenStorage_(std::move(tokenStorage)), serviceHost_(serviceHost.toLower()), container_(container) {}

bool AuthInterceptor::sessionSheetShowing() { return sessionSheetFlag(); }
void AuthInterceptor::resetForTesting() { sessionSheetFlag() = false; }

QCoro::Task<> AuthInterceptor::onRequest(HttpRequest& request) {
    try {
        const QString zone = co_await TimeZoneService::resolve();
        request.setHeader("X-Timezone", zone.toUtf8());
    } catch (...) {
        // A failed zone lookup still sends the header, with an empty value, and never fails the
        // request.
        request.setHeader("X-Timezone", QByteArray());
    }
    try {
        // The bearer token goes to the service host only.
        if (request.url.host().toLower() == serviceHost_) {
            const auto token = co_await tokenStorage_->getToken();
            // An absent or empty token adds no Authorization header; a failed read is only logged.
            if (token && !token->isEmpty()) request.setHeader("Authorization", "Bearer " + token->toUtf8());
        }
    } catch (...) {
        qCDebug(lcAuth).noquote() << "token read failed:" << describeException(std::current_exception());
    }
}

std::optional<QString> AuthInterceptor::failureMessage(const HttpFailure& failure) {
    // Without a response, for example when the connection failed, there is no message; onError
    // then tests an empty string, which cannot match.
    if (!failure.response()) return std::nullopt;
    const ResponseBody& body = failure.response()->body;
    if (const json::Json* object = body.object()) return Utils::bodyMessage(*object);
    return body.text();
}

QCoro::Task<> AuthInterceptor::onError(const HttpFailure& failure) {
    const std::optional<int> status =
        failure.response() ? std::optional<int>(failure.response()->statusCode) : std::nullopt;
    const QString message = failureMessage(failure).value_or(QString());
    // Example: a 401 whose message is "Unauthenticated." matches because the message is
    // lower-cased first. A 401 with another message, or any other status, passes through
    // untouched.
    if (status == 401 && message.toLower().contains(QLatin1String("unauthenticated")) && !sessionSheetFlag()) {
        sessionSheetFlag() = true;  // tested and set with no wait between: one sequence at a time
        try {
            co_await runExpirySequence();
        } catch (...) {
            // The flag is cleared on failure too, so a later 401 can start a new sequence.
            sessionSheetFlag() = false;
            throw;
        }
        sessionSheetFlag() = false;
    }
}

QCoro::Task<> AuthInterceptor::runExpirySequence() {
    co_await tokenStorage_->deleteToken();
    // The token is already deleted at this point, even when there is no view to show the sheet in.
    if (!NavigationPort::current().hasRootView()) co_return;
    auto presenter = container_->read(sessionExpiredPresenterProvider);
    const SessionSheetChoice choice = co_await presenter->show();
    if (choice != SessionSheetChoice::ok) co_return;  // the user stays where they are, without a token
    // The next user must not see this user's data, not even when their own load fails.
    container_->read(userScopeProvider)->resetAll();
    NavigationPort::current().clearStackTo(QString::fromLatin1(Routes::kLogin));
}

}  // namespace stocura
