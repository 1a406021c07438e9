/*
 * Runs the e-mail confirmation against the repository. setEmail stores the address in the state,
 * and verifyOtp and resendOtp both refuse with an error text while it is empty. Each request
 * publishes loading on with the error cleared, awaits the repository through attempt, and returns
 * silently once the holder's alive token has expired. A confirmation that succeeds saves the
 * returned access token and, only if the asking page is still shown, turns the home holder's
 * dashboard flag off and clears the stack down to the dashboard route.
 */
#include "features/auth/provider/email_verification_notifier.h"

#include "async/attempt.h"
#include "async/detached.h"
#include "core/port/navigation_port.h"
#include "core/port/route_names.h"
#include "core/service/token_storage_service.h"
#include "features/auth/provider/failure_body.h"
#include "features/home/provider/home_providers.h"

namespace stocura {

namespace {

const QString kResendFailed = QStringLiteral("Failed to resend OTP.");

// The text depends on the failure's kind. A transport error with an object body gives its envelope
// message, or the generic text when the object is no envelope. One without an object body gives
// the generic text. Any other failure falls out of the switch to the unexpected-error text.
QString verifyFailureText(std::exception_ptr failure) {
    const auto body = auth::FailureBody::of(failure);
    switch (body.kind) {
    case auth::FailureBody::Kind::objectBody:
        // An object that is no envelope: the same text as no body at all.
        return body.envelopeMessage().value_or(QStringLiteral("Verification failed."));
    case auth::FailureBody::Kind::noObjectBody:
        return QStringLiteral("Verification failed.");
    case auth::FailureBody::Kind::notTransport:
        break;
    }
    return QStringLiteral("An unexpected error occurred.");
}

}  // namespace

EmailVerificationNotifier::EmailVerificationNotifier(std::shared_ptr<auth::AuthRepository> repository,
                                                     std::shared_ptr<TokenStorageService> tokenStorage,
                                                     ProviderContainer* container)
    : StateNotifier<EmailVerificationState>(EmailVerificationState{}),
      repository_(std::move(repository)),
      tokenStorage_(std::move(tokenStorage)),
      container_(container) {}

void EmailVerificationNotifier::setEmail(QString email) { setState(state().copyWith({.email = std::move(email)})); }

QCoro::Task<> EmailVerificationNotifier::verifyOtp(QObject* screen, QString code) {
    // Taken before the first suspension, so after the awaits it tells whether the page that asked
    // is still shown.
    const StillShown<QObject> shown(screen);
    if (state().email.isEmpty()) {
        setState(state().copyWith({.error = QStringLiteral("Email address not found.")}));
        co_return;
    }
    // Watched before awaiting: if the holder is destroyed meanwhile, expired() turns true and the
    // coroutine returns without touching members. The repository and token storage are copied into
    // locals for the same reason.
    const auto alive = alive_.watch();
    const auto repository = repository_;
    setState(state().copyWith({.isLoading = true, .clearError = true}));

    const QString email = state().email;
    auto [reply, failure] = co_await attempt(repository->verifyEmail(email, std::move(code)));
    if (alive.expired()) co_return;
    if (failure) {
        setState(state().copyWith({.isLoading = false, .error = verifyFailureText(failure)}));
        co_return;
    }
    // A reply that reports success but carries no data is treated as a refusal and shows the
    // reply's message.
    if (!reply->response.succeeded() || !reply->data) {
        setState(state().copyWith({.isLoading = false, .error = reply->response.message}));
        co_return;
    }
    const auto tokenStorage = tokenStorage_;
    // A reply without an access token saves an empty string, and the flow still goes on to the
    // dashboard.
    QString token = reply->data->accessToken.value_or(QString());
    co_await tokenStorage->saveToken(std::move(token));
    if (alive.expired()) co_return;
    // The token is saved even when the page is gone; only the dashboard flag and the navigation
    // wait for the page to be shown.
    if (shown) {
        container_->read(homeProvider)->setShowDashboard(false);
        NavigationPort::current().clearStackTo(QString::fromLatin1(Routes::kDashboard));
    }
    // Loading ends after the navigation, and also when the page was no longer shown.
    setState(state().copyWith({.isLoading = false}));
}

QCoro::Task<bool> EmailVerificationNotifier::resendOtp() {
    if (state().email.isEmpty()) {
        setState(state().copyWith({.error = QStringLiteral("Email address not found for resend.")}));
        co_return false;
    }
    const auto alive = alive_.watch();
    const auto repository = repository_;
    setState(state().copyWith({.isLoading = true, .clearError = true}));

    const QString email = state().email;
    auto [reply, failure] = co_await attempt(repository->resendVerificationEmail(email));
    if (alive.expired()) co_return false;
    if (failure) {
        setState(state().copyWith({.isLoading = false, .error = kResendFailed}));
        co_return false;
    }
    if (!reply->response.succeeded()) {
        const QString& message = reply->response.message;
        setState(state().copyWith({.isLoading = false, .error = message.isEmpty() ? kResendFailed : message}));
        co_return false;
    }
    setState(state().copyWith({.isLoading = false}));
    co_return true;
}

}  // namespace stocura
