/*
 * Drives the three reset steps against the repository. Each step publishes loading on with a
 * cleared error, awaits through attempt, and returns silently if the holder's alive token expired
 * meanwhile. sendOtp stores the e-mail in the state, and the later steps read it from there.
 * verifyOtp keeps the reset token in a member and only flags it in the state; resetPassword
 * refuses without it and drops it after success. fail turns a transport error into the envelope
 * message and anything else into a fixed text.
 */
#include "features/auth/provider/forgot_password_notifier.h"

#include "async/attempt.h"
#include "async/detached.h"
#include "core/port/navigation_port.h"
#include "core/port/route_names.h"
#include "core/service/http_client/http_failure.h"
#include "core/utils/utils.h"
#include "features/auth/provider/failure_body.h"

namespace stocura {

ForgotPasswordNotifier::ForgotPasswordNotifier(std::shared_ptr<auth::AuthRepository> repository)
    : StateNotifier<ForgotPasswordState>(ForgotPasswordState{}), repository_(std::move(repository)) {}

// The failure is wrapped again so FailureBody can sort it. An object body gives its envelope
// message, or the read-failure text when it is no envelope; any other body keeps the generic text.
void ForgotPasswordNotifier::handleTransportError(const HttpFailure& failure) {
    QString text = QStringLiteral("An error occurred.");
    const auto body = auth::FailureBody::of(std::make_exception_ptr(failure));
    if (body.kind == auth::FailureBody::Kind::objectBody)
        text = body.envelopeMessage().value_or(QStringLiteral("Could not process server response."));
    setState(state().copyWith({.isLoading = false, .error = text}));
}

void ForgotPasswordNotifier::fail(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& transport) {
        handleTransportError(transport);
    } catch (...) {
        setState(state().copyWith({.isLoading = false, .error = QStringLiteral("An unexpected error occurred.")}));
    }
}

QCoro::Task<bool> ForgotPasswordNotifier::sendOtp(QObject* screen, QString email, bool shouldNavigate) {
    const StillShown<QObject> shown(screen);
    const auto alive = alive_.watch();
    const auto repository = repository_;
    // The e-mail is stored before the request, so the code page and the later steps see it even
    // when the request fails.
    setState(state().copyWith({.isLoading = true, .email = email, .clearError = true}));

    auto [reply, failure] = co_await attempt(repository->forgotPassword(email));
    if (alive.expired()) co_return false;
    // Stays false for a thrown failure and for a refusal; only a successful reply sets it.
    bool accepted = false;
    if (failure) {
        fail(failure);
    } else if (!reply->response.succeeded()) {
        setState(state().copyWith({.isLoading = false, .error = reply->response.message}));
    } else {
        accepted = true;
        // A resend passes shouldNavigate false, so the code page stays where it is.
        if (shown && shouldNavigate)
            NavigationPort::current().pushNamedFrom(shown.get(), QString::fromLatin1(Routes::kForgotPasswordOtp),
                                                    email);
    }
    // Published last in every case, so a failure text is published twice.
    setState(state().copyWith({.isLoading = false}));
    co_return accepted;
}

QCoro::Task<> ForgotPasswordNotifier::verifyOtp(QObject* screen, QString code) {
    const StillShown<QObject> shown(screen);
    const auto alive = alive_.watch();
    const auto repository = repository_;
    setState(state().copyWith({.isLoading = true, .clearError = true}));

    const QString email = state().email;
    auto [reply, failure] = co_await attempt(repository->verifyForgotPassword(email, std::move(code)));
    if (alive.expired()) co_return;
    if (failure) {
        fail(failure);
        co_return;
    }
    // A successful reply without data counts as a refusal; resetToken_ is then left as it was.
    if (!reply->response.succeeded() || !reply->data) {
        setState(state().copyWith({.isLoading = false, .error = reply->response.message}));
        co_return;
    }
    // The token is assigned before hasResetToken is published, so a listener reacting to the flag
    // finds it held.
    resetToken_ = reply->data->token;
    setState(state().copyWith({.isLoading = false, .hasResetToken = true}));
    if (shown) NavigationPort::current().pushNamedFrom(shown.get(), QString::fromLatin1(Routes::kResetPassword));
}

QCoro::Task<> ForgotPasswordNotifier::resetPassword(QObject* screen, QString password, QString passwordConfirmation) {
    const StillShown<QObject> shown(screen);
    // Checked before loading is published, so this refusal sets only the error and leaves loading
    // unchanged.
    if (!resetToken_) {
        setState(state().copyWith({.error = QStringLiteral("Reset token is missing. Please verify OTP again.")}));
        co_return;
    }
    const auto alive = alive_.watch();
    const auto repository = repository_;
    setState(state().copyWith({.isLoading = true, .clearError = true}));

    const QString email = state().email;
    const QString token = *resetToken_;
    auto [reply, failure] =
        co_await attempt(repository->resetPassword(email, token, std::move(password), std::move(passwordConfirmation)));
    if (alive.expired()) co_return;
    if (failure) {
        fail(failure);
    } else if (!reply->response.succeeded()) {
        setState(state().copyWith({.isLoading = false, .error = reply->response.message}));
    } else {
        // Used up: nothing needs it any more.
        resetToken_.reset();
        // The toast and the return to the login route need the page still shown; the token has
        // already been dropped either way.
        if (shown) {
            Utils::showMyToast(QStringLiteral("Password reset successfully!"));
            NavigationPort::current().clearStackTo(QString::fromLatin1(Routes::kLogin));
        }
    }
    // hasResetToken follows the member: false after success, and still true after a failure so the
    // password can be tried again without a new code.
    setState(state().copyWith({.isLoading = false, .hasResetToken = resetToken_.has_value()}));
}

}  // namespace stocura
