#pragma once

#include <string>
#include <vector>

#include "engine/stocura_embedding.h"

namespace stocura::host {

// What the engine is to run: the data folder's engine assets, ICU data and
// application library, and the entry point's arguments. No entry-point name
// (the library's default one) and both engine options at their defaults.
struct ProjectDescription {
    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring appLibraryPath;
    std::vector<std::string> entrypointArguments;  // UTF-8, in command-line order

    static ProjectDescription ForDataFolder(const std::wstring& dataFolder);
};

// The description in the engine's C form; valid while the description lives
// unchanged.
class EngineProjectProperties {
public:
    explicit EngineProjectProperties(const ProjectDescription& project);
    const StocuraProjectProperties* get() const { return &properties_; }

private:
    std::vector<const char*> argv_;
    StocuraProjectProperties properties_{};
};

}  // namespace stocura::host
