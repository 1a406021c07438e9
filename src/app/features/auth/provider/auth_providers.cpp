#include "features/auth/provider/auth_providers.h"

#include "core/service/http_client/http_client_provider.h"
#include "core/service/token_storage_service.h"

namespace stocura {

// No identity-service object is kept: no operation uses it, and creating the
// repository must not fail when the identity service did not start.
const Provider<auth::AuthRepository> authRepositoryProvider{
    "authRepository",
    [](ProviderContainer& c) { return std::make_shared<auth::AuthRepository>(c.read(apiServiceProvider)); }};

const Provider<AuthNotifier> authProvider{"auth", [](ProviderContainer& c) {
                                              return std::make_shared<AuthNotifier>(c.read(authRepositoryProvider),
                                                                                    c.read(tokenStorageProvider), &c);
                                          }};

const Provider<EmailVerificationNotifier> emailVerificationProvider{
    "emailVerification", [](ProviderContainer& c) {
        return std::make_shared<EmailVerificationNotifier>(c.read(authRepositoryProvider), c.read(tokenStorageProvider),
                                                           &c);
    }};

const Provider<ForgotPasswordNotifier> forgotPasswordProvider{
    "forgotPassword",
    [](ProviderContainer& c) { return std::make_shared<ForgotPasswordNotifier>(c.read(authRepositoryProvider)); }};

}  // namespace stocura
