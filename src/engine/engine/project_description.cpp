/*
 * Builds a ProjectDescription by joining fixed file names onto one data folder, and leaves the
 * entry point empty.
 */
#include "engine/project_description.h"

#include <QDir>

namespace stocura::engine {

ProjectDescription ProjectDescription::forDataFolder(const QString& dataFolder, std::vector<std::string> arguments) {
    const QDir data(dataFolder);
    ProjectDescription project;
    // filePath only joins names; nothing here checks that the files exist.
    project.assetsPath = data.filePath(QStringLiteral("engine_assets"));
    project.icuDataPath = data.filePath(QStringLiteral("icudtl.dat"));
    project.appLibraryPath = data.filePath(QStringLiteral("app.so"));
    project.entrypointArguments = std::move(arguments);
    return project;
}

}  // namespace stocura::engine
