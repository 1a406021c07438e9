#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <memory>

#include "async/alive_token.h"
#include "features/auth/data/repo/auth_repository.h"
#include "features/auth/provider/email_verification_state.h"
#include "state/state_notifier.h"

class QObject;

namespace stocura {

class ProviderContainer;
class TokenStorageService;

// Confirms an account's e-mail with the mailed one-time code and signs the
// user in with the token the confirmation returns. Nothing is raised.
class EmailVerificationNotifier : public StateNotifier<EmailVerificationState> {
public:
    EmailVerificationNotifier(std::shared_ptr<auth::AuthRepository> repository,
                              std::shared_ptr<TokenStorageService> tokenStorage, ProviderContainer* container);

    void setEmail(QString email);
    QCoro::Task<> verifyOtp(QObject* screen, QString code);
    // True when the service accepted the resend. A refusal stores the reply's
    // message (or a fixed text when it is empty), so the page can say why.
    QCoro::Task<bool> resendOtp();

private:
    std::shared_ptr<auth::AuthRepository> repository_;
    std::shared_ptr<TokenStorageService> tokenStorage_;
    ProviderContainer* container_;
    AliveToken alive_;
};

}  // namespace stocura
