/*
 * Checks and keeps the identity client's default app options, and counts how often an auth
 * instance was set up.
 */
#include "identity_bridges.h"

namespace stocura::plugins {

QCoro::Task<> IdentityCoreBridge::initializeApp(IdentityOptions options) {
    const std::pair<const char*, const QString*> required[] = {
        {"apiKey", &options.apiKey},
        {"appId", &options.appId},
        {"messagingSenderId", &options.messagingSenderId},
        {"projectId", &options.projectId},
        {"authDomain", &options.authDomain},
        {"storageBucket", &options.storageBucket},
    };
    // The options are checked in this order, and the first blank one, after trimming, throws with
    // its name. The stored app only changes once all six pass, and a later valid call replaces it.
    for (const auto& [name, value] : required) {
        if (value->trimmed().isEmpty())
            throw IdentityError(QStringLiteral("core/invalid-options"),
                                QStringLiteral("The option '%1' is empty.").arg(QLatin1String(name)));
    }
    app_ = std::move(options);
    co_return;
}

IdentityOptions IdentityCoreBridge::defaultApp() const {
    // The app is only set by a successful initializeApp. Until then this call throws, and
    // afterwards it returns a copy.
    if (!app_)
        throw IdentityError(QStringLiteral("core/no-app"),
                            QStringLiteral("No app '[DEFAULT]' has been created - call initializeApp()"));
    return *app_;
}

// Only counts the calls. The options are not used.
void IdentityAuthBridge::setUpInstance(const IdentityOptions&) { ++instances_; }

}  // namespace stocura::plugins
