/*
 * Builds the identity service object only after the identity core yields its default app; that app
 * is first handed to the auth plugin, and the object returned holds nothing.
 */
#include "core/service/firebase_auth_service.h"

#include "core/service/plugins_provider.h"
#include "plugins/identity.h"

namespace stocura {

const Provider<FirebaseAuthService> firebaseAuthServiceProvider{
    "firebaseAuthService", [](ProviderContainer& c) {
        auto core = plugin<plugins::IdentityCore>(c);
        const auto app = core->defaultApp();  // fails when start-up initialisation failed
        plugin<plugins::IdentityAuth>(c)->setUpInstance(app);
        return std::make_shared<FirebaseAuthService>();
    }};

}  // namespace stocura
