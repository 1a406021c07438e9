#pragma once

namespace stocura::engine {
class PluginRegistry;
}

namespace stocura::plugins {

// Registers the platform services of this machine with the engine, each
// through the registrar of its key.
void registerNativePlugins(engine::PluginRegistry& registry);

}  // namespace stocura::plugins
