/*
 * Builds the engine's view of a project: ForDataFolder places three fixed file names in the data
 * folder, and EngineProjectProperties points the engine's C struct at those strings without
 * copying them.
 */
#include "project.h"

namespace stocura::host {

ProjectDescription ProjectDescription::ForDataFolder(const std::wstring& dataFolder) {
    ProjectDescription project;
    project.assetsPath = dataFolder + L"\\engine_assets";
    project.icuDataPath = dataFolder + L"\\icudtl.dat";
    project.appLibraryPath = dataFolder + L"\\app.so";
    return project;
}

EngineProjectProperties::EngineProjectProperties(const ProjectDescription& project) {
    // Pointers into the description's own strings are gathered before argv_.data() is taken; with
    // no arguments argc is 0.
    for (const std::string& argument : project.entrypointArguments) argv_.push_back(argument.c_str());
    properties_.struct_size = sizeof(properties_);
    properties_.assets_path = project.assetsPath.c_str();
    properties_.icu_data_path = project.icuDataPath.c_str();
    properties_.app_library_path = project.appLibraryPath.c_str();
    properties_.entrypoint = nullptr;
    properties_.entrypoint_argc = static_cast<int>(argv_.size());
    properties_.entrypoint_argv = argv_.data();
    properties_.gpu_preference = 0;
    properties_.ui_thread_policy = 0;
}

}  // namespace stocura::host
