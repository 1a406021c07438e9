/*
 * Reads and sets the first-run onboarding flag through the preferences store taken from the plugin
 * registry.
 */
#include "core/service/shared_prefs_service.h"

#include "core/service/plugins_provider.h"

namespace stocura {

const Provider<SharedPrefsService> sharedPrefsProvider{
    "sharedPrefs",
    [](ProviderContainer& c) { return std::make_shared<SharedPrefsService>(plugin<plugins::PreferencesStore>(c)); }};

QCoro::Task<bool> SharedPrefsService::hasSeenOnboarding() {
    const auto value = co_await store_->getBool(QString::fromLatin1(kHasSeenOnboardingKey));
    // A key that was never written reads as not seen.
    co_return value.value_or(false);
}

QCoro::Task<> SharedPrefsService::setOnboardingSeen() {
    // Store failures propagate to the caller.
    co_await store_->setBool(QString::fromLatin1(kHasSeenOnboardingKey), true);
}

}  // namespace stocura
