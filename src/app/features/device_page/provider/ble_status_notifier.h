#pragma once

#include <memory>

#include "core/service/plugins_provider.h"
#include "features/device_page/data/models/ble_status.h"
#include "plugins/ble_central.h"
#include "state/provider.h"
#include "state/state_notifier.h"

namespace stocura {

// The adapter status, taken from the central at once and then from each of
// its adapter events. The central does not repeat its current state to a new
// listener, so the status never waits for a first event.
class BleStatusNotifier : public StateNotifier<BleStatus> {
public:
    explicit BleStatusNotifier(std::shared_ptr<plugins::BleCentral> central)
        : StateNotifier(bleStatusOf(central->adapterState())), central_(std::move(central)) {
        subscription_ = central_->onAdapterState([this](plugins::BleAdapterState s) { setState(bleStatusOf(s)); });
    }

private:
    std::shared_ptr<plugins::BleCentral> central_;
    Subscription subscription_;
};

// Kept for the run, like the link.
inline const Provider<BleStatusNotifier> bleStatusProvider{
    "bleStatus",
    [](ProviderContainer& c) { return std::make_shared<BleStatusNotifier>(plugin<plugins::BleCentral>(c)); }};

}  // namespace stocura
