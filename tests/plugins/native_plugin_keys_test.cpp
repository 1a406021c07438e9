// The Linux host registers exactly the plug-ins of the shared key list, which
// the Windows host registers too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"
#include "real/register_native_plugins.h"

namespace {

TEST(NativePlugins, RegistersExactlyTheSharedKeyList) {
    stocura::engine::PluginRegistry registry;
    stocura::plugins::registerNativePlugins(registry);

    std::vector<std::string> shared(std::begin(stocura::plugins::keys::kNativePluginKeys),
                                    std::end(stocura::plugins::keys::kNativePluginKeys));
    std::sort(shared.begin(), shared.end());
    ASSERT_EQ(std::adjacent_find(shared.begin(), shared.end()), shared.end()) << "a key is listed twice";
    EXPECT_EQ(registry.keys(), shared);
}

}  // namespace
