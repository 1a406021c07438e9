#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "async/alive_token.h"
#include "features/auth/data/repo/auth_repository.h"
#include "features/auth/provider/forgot_password_state.h"
#include "state/state_notifier.h"

class QObject;

namespace stocura {

class HttpFailure;

// The three steps of the password reset: a code for an e-mail, the code
// exchanged for a reset token, a new password with that token. Nothing is
// raised. The reset token stays inside the holder (never in the state) and
// is dropped once the new password is set.
class ForgotPasswordNotifier : public StateNotifier<ForgotPasswordState> {
public:
    explicit ForgotPasswordNotifier(std::shared_ptr<auth::AuthRepository> repository);

    // True when the service accepted the request (a resend uses it to decide
    // between the success toast and the failure).
    QCoro::Task<bool> sendOtp(QObject* screen, QString email, bool shouldNavigate = true);
    QCoro::Task<> verifyOtp(QObject* screen, QString code);
    QCoro::Task<> resetPassword(QObject* screen, QString password, QString passwordConfirmation);
    // Publishes loading off with the text for a transport error.
    void handleTransportError(const HttpFailure& failure);

private:
    // A transport error goes to handleTransportError, anything else gets the
    // fixed text.
    void fail(std::exception_ptr failure);

    std::shared_ptr<auth::AuthRepository> repository_;
    std::optional<QString> resetToken_;
    AliveToken alive_;
};

}  // namespace stocura
