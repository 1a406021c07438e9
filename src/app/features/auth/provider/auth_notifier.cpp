/*
 * Drives the account flows behind the auth screens: sign-in, registration, sign-out and account
 * deletion. Each is a coroutine that updates the state before and after awaiting the repository,
 * and puts a message into the state on failure. Transport failures become user texts by reading
 * the failure body. After its awaits a flow stops if the notifier is gone, and screen-dependent
 * steps such as navigation run only while the calling screen is still shown. Sign-out and deletion
 * share the final step that drops the token, resets the user's scoped state and returns to the
 * login route.
 */
#include "features/auth/provider/auth_notifier.h"

#include "async/attempt.h"
#include "async/completion.h"
#include "async/detached.h"
#include "core/data/models/validation_error_response.h"
#include "core/demo/demo_mode_notifier.h"
#include "core/port/navigation_port.h"
#include "core/port/route_names.h"
#include "core/service/token_storage_service.h"
#include "core/session/user_scope.h"
#include "core/utils/utils.h"
#include "features/auth/provider/auth_providers.h"
#include "features/auth/provider/failure_body.h"
#include "features/home/provider/home_providers.h"
#include "time/scheduler.h"

namespace stocura {

namespace {

// Maps a sign-in failure to a message. An object body gives its envelope message, and a body that
// is no object gives the generic retry text. Any other kind falls through to the connection text.
QString loginFailureText(std::exception_ptr failure) {
    const auto body = auth::FailureBody::of(failure);
    switch (body.kind) {
    case auth::FailureBody::Kind::objectBody:
        // An object that is no envelope: the same text as no body at all.
        return body.envelopeMessage().value_or(QStringLiteral("An unexpected error occurred. Please try again."));
    case auth::FailureBody::Kind::noObjectBody:
        return QStringLiteral("An unexpected error occurred. Please try again.");
    case auth::FailureBody::Kind::notTransport:
        break;
    }
    return QStringLiteral("An unexpected error occurred. Please check your connection.");
}

QString signUpFailureText(std::exception_ptr failure) {
    const auto body = auth::FailureBody::of(failure);
    switch (body.kind) {
    case auth::FailureBody::Kind::objectBody:
        try {
            const json::ObjectReader reader(*body.object);
            // Reads the validation errors under the body's data key. A missing key or a shape that
            // ValidationErrorResponse cannot read throws JsonReadError, which drops to the
            // envelope message and then to the fixed fallback.
            const json::ObjectReader data(reader.requireKey("data"), reader.childPath("data"));
            return ValidationErrorResponse::fromJson(data).getFormattedErrors();
        } catch (const json::JsonReadError&) {
        }
        return body.envelopeMessage().value_or(QStringLiteral("Could not process the error response."));
    case auth::FailureBody::Kind::noObjectBody:
        return QStringLiteral("An unexpected error occurred during sign up.");
    case auth::FailureBody::Kind::notTransport:
        break;
    }
    return QStringLiteral("An unexpected error occurred. Please check your connection.");
}

const QString kDeleteFailed = QStringLiteral("Failed to delete account. Please try again.");

QString deleteFailureText(std::exception_ptr failure) {
    const auto body = auth::FailureBody::of(failure);
    // Only an object body can supply its own message; every other failure shows the fixed deletion
    // text.
    if (body.kind == auth::FailureBody::Kind::objectBody) return body.envelopeMessage().value_or(kDeleteFailed);
    return kDeleteFailed;
}

// The sign-out request on its own; its outcome does not matter.
QCoro::Task<> sendLogout(std::shared_ptr<auth::AuthRepository> repository, std::shared_ptr<CancelToken> cancel,
                         Completion<> done) {
    // Any failure, including the cancel set by the time limit, is swallowed, so done is resolved
    // on failure too.
    try {
        co_await repository->logout(cancel);
    } catch (...) {
    }
    done.resolve();
}

}  // namespace

AuthNotifier::AuthNotifier(std::shared_ptr<auth::AuthRepository> repository,
                           std::shared_ptr<TokenStorageService> tokenStorage, ProviderContainer* container)
    : StateNotifier<AuthState>(AuthState{}),
      repository_(std::move(repository)),
      tokenStorage_(std::move(tokenStorage)),
      container_(container) {}

QCoro::Task<> AuthNotifier::login(QObject* screen, QString email, QString password) {
    // Captures the screen before the first await so later steps can tell whether it is still
    // shown. The alive watch lets each resumed step stop once the notifier is destroyed.
    const StillShown<QObject> shown(screen);
    const auto alive = alive_.watch();
    const auto repository = repository_;
    setState(state().copyWith(true, std::nullopt, true));

    auto [reply, failure] = co_await attempt(repository->login(email, password));
    if (alive.expired()) co_return;
    if (failure) {
        setState(state().copyWith(false, loginFailureText(failure)));
        co_return;
    }
    if (!reply->response.succeeded()) {
        setState(state().copyWith(false, reply->response.message));
        co_return;
    }
    // A reply without data counts as an empty response, and each missing flag defaults to true, so
    // only an explicit false stops the sign-in. For example, {is_credential_valid: false} shows
    // the reply message, or the fixed invalid-credentials text when the message is empty.
    const auth::LoginResponse data = reply->data.value_or(auth::LoginResponse{});
    if (!data.isCredentialValid.value_or(true)) {
        const QString& message = reply->response.message;
        setState(state().copyWith(
            false, message.isEmpty() ? QStringLiteral("Invalid credentials. Please try again.") : message));
        co_return;
    }
    // An unverified address leads to code entry, with the email handed to the verification
    // provider and the route. This happens only while the screen is shown, but the state is
    // updated either way.
    if (!data.isEmailVerified.value_or(true)) {
        if (shown) {
            container_->read(emailVerificationProvider)->setEmail(email);
            NavigationPort::current().pushNamedFrom(shown.get(), QString::fromLatin1(Routes::kOtpVerification), email);
        }
        setState(state().copyWith(false));
        co_return;
    }
    // The token is stored only when present and non-empty; a reply without one still goes on to
    // the dashboard. If the screen closed during the save, the flow ends there instead of
    // navigating.
    if (data.accessToken && !data.accessToken->isEmpty()) {
        const auto tokenStorage = tokenStorage_;
        co_await tokenStorage->saveToken(*data.accessToken);
        if (alive.expired()) co_return;
        if (!shown) {
            setState(state().copyWith(false));
            co_return;
        }
    }
    if (shown) {
        container_->read(demoModeProvider)->disable();
        container_->read(homeProvider)->setShowDashboard(false);
        NavigationPort::current().clearStackTo(QString::fromLatin1(Routes::kDashboard));
    }
    setState(state().copyWith(false));
}

QCoro::Task<> AuthNotifier::signUp(QObject* screen, QString name, QString email, QString password,
                                   QString passwordConfirmation) {
    const StillShown<QObject> shown(screen);
    const auto alive = alive_.watch();
    const auto repository = repository_;
    setState(state().copyWith(true, std::nullopt, true));

    auto [reply, failure] = co_await attempt(
        repository->registerUser(std::move(name), email, std::move(password), std::move(passwordConfirmation)));
    if (alive.expired()) co_return;
    if (failure) {
        setState(state().copyWith(false, signUpFailureText(failure)));
        co_return;
    }
    if (!reply->response.succeeded()) {
        setState(state().copyWith(false, reply->response.message));
        co_return;
    }
    if (shown) {
        container_->read(emailVerificationProvider)->setEmail(email);
        NavigationPort::current().pushNamedFrom(shown.get(), QString::fromLatin1(Routes::kOtpVerification), email);
    }
    setState(state().copyWith(false));
}

QCoro::Task<> AuthNotifier::logout() {
    const auto alive = alive_.watch();
    setState(state().copyWith(true, std::nullopt, true));
    co_await requestLogoutWithinLimit();
    if (alive.expired()) co_return;
    QString toast = QStringLiteral("Logged out successfully");
    co_await finalizeSignedOutSession(std::move(toast));
    if (alive.expired()) co_return;
    setState(state().copyWith(false));
}

QCoro::Task<> AuthNotifier::requestLogoutWithinLimit() {
    auto cancel = std::make_shared<CancelToken>();
    Completion<> done;
    // The time limit cancels the request and goes on as on any failure, even
    // when the request has not reached the transport yet.
    TimerHandle limit = container_->read(schedulerProvider)->after(kLogoutTimeLimit, [cancel, done]() mutable {
        cancel->cancel();
        done.resolve();
    });
    // The request runs detached so the wait can end on the time limit without it; it holds its own
    // references to the repository, the cancel token and the completion.
    runDetached(sendLogout(repository_, cancel, done), QStringLiteral("logout"));
    co_await done;
}

QCoro::Task<bool> AuthNotifier::deleteAccount() {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    setState(state().copyWith(true, std::nullopt, true));

    auto [reply, failure] = co_await attempt(repository->deleteAccount());
    if (alive.expired()) co_return false;
    bool deleted = false;
    if (failure) {
        setState(state().copyWith(false, deleteFailureText(failure)));
    } else if (!reply->response.succeeded()) {
        // Only an explicit success deletes: anything else is a refusal.
        const QString& message = reply->response.message;
        setState(state().copyWith(false, message.isEmpty() ? kDeleteFailed : message));
    } else {
        QString toast = reply->response.message;
        if (toast.isEmpty()) toast = QStringLiteral("Your account has been deleted successfully.");
        co_await finalizeSignedOutSession(std::move(toast));
        if (alive.expired()) co_return true;
        deleted = true;
    }
    setState(state().copyWith(false));
    co_return deleted;
}

QCoro::Task<> AuthNotifier::finalizeSignedOutSession(QString text) {
    const auto alive = alive_.watch();
    const auto tokenStorage = tokenStorage_;
    co_await tokenStorage->deleteToken();
    if (alive.expired()) co_return;
    // The user's scoped state is reset even without a root view; only the demo exit, the
    // navigation and the toast need one.
    container_->read(userScopeProvider)->resetAll();
    NavigationPort& navigation = NavigationPort::current();
    if (!navigation.hasRootView()) co_return;
    container_->read(demoModeProvider)->disable();
    navigation.clearStackTo(QString::fromLatin1(Routes::kLogin));
    Utils::showMyToast(text);
}

}  // namespace stocura
