#pragma once

namespace stocura::engine {
class PluginRegistry;
}

namespace stocura::sim {

// Registers a simulated BLE central with one virtual VH88 ("VH88 Simulated",
// five tags) in place of the Bluetooth adapter, on the real clock: for
// demonstrations and end-to-end runs without hardware. The host calls it after
// registerNativePlugins when asked to (STOCURA_SIMULATED_READER=1).
void registerSimulatedReader(engine::PluginRegistry& registry);

}  // namespace stocura::sim
