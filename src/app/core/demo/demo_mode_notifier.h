#pragma once

#include "state/provider.h"
#include "state/state_notifier.h"

namespace stocura {

// The demo flag: false from creation; only ever switched off.
class DemoModeNotifier : public StateNotifier<bool> {
public:
    DemoModeNotifier() : StateNotifier<bool>(false) {}
    void disable() { setState(false); }
};

inline const Provider<DemoModeNotifier> demoModeProvider{
    "demoMode", [](ProviderContainer&) { return std::make_shared<DemoModeNotifier>(); }};

}  // namespace stocura
