#pragma once

#include "features/auth/data/repo/auth_repository.h"
#include "features/auth/provider/auth_notifier.h"
#include "features/auth/provider/email_verification_notifier.h"
#include "features/auth/provider/forgot_password_notifier.h"
#include "state/provider.h"

namespace stocura {

// The account features' repository and the sign-in, e-mail confirmation and
// password-reset holders; all live for the run.
extern const Provider<auth::AuthRepository> authRepositoryProvider;
extern const Provider<AuthNotifier> authProvider;
extern const Provider<EmailVerificationNotifier> emailVerificationProvider;
extern const Provider<ForgotPasswordNotifier> forgotPasswordProvider;

}  // namespace stocura
