#pragma once

#include <qcoro/qcorotask.h>
#include <memory>

#include "plugins/preferences_store.h"
#include "state/provider.h"

namespace stocura {

// The first-run flag. Failures of the preferences store reach the caller.
class SharedPrefsService {
public:
    static constexpr const char* kHasSeenOnboardingKey = "hasSeenOnboarding";

    explicit SharedPrefsService(std::shared_ptr<plugins::PreferencesStore> store) : store_(std::move(store)) {}

    QCoro::Task<bool> hasSeenOnboarding();
    QCoro::Task<> setOnboardingSeen();

private:
    std::shared_ptr<plugins::PreferencesStore> store_;
};

extern const Provider<SharedPrefsService> sharedPrefsProvider;

}  // namespace stocura
