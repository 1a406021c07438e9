#pragma once

#include "engine/plugin_registry.h"
#include "engine/stocura_embedding.h"

namespace stocura::engine {

// The registrar behind a handle from StocuraEngineGetPluginRegistrarForKey:
// what a plug-in's registration function publishes through.
PluginRegistrar& pluginRegistrarFromHandle(StocuraPluginRegistrarRef registrar);

}  // namespace stocura::engine
