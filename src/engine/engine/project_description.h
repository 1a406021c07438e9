#pragma once

#include <QString>

#include <string>
#include <vector>

namespace stocura::engine {

// What the host tells the engine to run.
struct ProjectDescription {
    QString assetsPath;                            // data/engine_assets
    QString icuDataPath;                           // data/icudtl.dat (Qt brings its own ICU; kept for the layout)
    QString appLibraryPath;                        // data/app.so
    std::vector<std::string> entrypointArguments;  // UTF-8, in command-line order
    std::string entrypoint;                        // empty: the library's default entry point

    // The description for a data folder laid out as the build and the
    // installation produce it.
    static ProjectDescription forDataFolder(const QString& dataFolder, std::vector<std::string> arguments);
};

}  // namespace stocura::engine
