/*
 * Registers each native plug-in with the engine in table order; a compile-time check stops the
 * build when the table's keys differ from the shared key list in count or order.
 */
#include "register_native_plugins.h"

#include <iterator>

namespace stocura::host {

namespace {

// Example: "ab" against "abc" stops at the null of "ab" and compares it with 'c', giving false.
constexpr bool sameText(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

constexpr bool tableMatchesSharedKeys() {
    if (std::size(kNativePlugins) != std::size(plugins::keys::kNativePluginKeys)) return false;
    for (std::size_t i = 0; i < std::size(kNativePlugins); ++i)
        if (!sameText(kNativePlugins[i].key, plugins::keys::kNativePluginKeys[i])) return false;
    return true;
}

static_assert(tableMatchesSharedKeys(), "the Windows host registers the shared plug-in keys, in their order");

}  // namespace

void RegisterNativePlugins(StocuraEngineRef engine) {
    for (const NativePlugin& plugin : kNativePlugins)
        plugin.registerWithRegistrar(StocuraEngineGetPluginRegistrarForKey(engine, plugin.key));
}

}  // namespace stocura::host
