#pragma once

#include "engine/plugin_registry.h"
#include "state/provider.h"

namespace stocura {

// The platform services the host registered. The entry point overrides it
// with the engine's registry; tests override it with doubles.
inline const Provider<engine::PluginRegistry> pluginsProvider{
    "plugins", [](ProviderContainer&) -> std::shared_ptr<engine::PluginRegistry> {
        throw engine::MissingPluginError("plugin registry");
    }};

template <class I>
std::shared_ptr<I> plugin(ProviderContainer& container) {
    return container.read(pluginsProvider)->get<I>();
}

}  // namespace stocura
