#pragma once

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace stocura::engine {

class PluginRegistry;

// What the engine gives the application's entry point.
class EngineContext {
public:
    virtual ~EngineContext() = default;
    virtual const std::vector<std::string>& entrypointArguments() const = 0;
    virtual PluginRegistry& plugins() = 0;
    virtual QString assetsPath() const = 0;
    // The folder that holds the application library (the data folder).
    virtual QString dataPath() const = 0;
    // Installs the application's root view; the engine draws it and then
    // reports the first frame.
    virtual void setRootView(QWidget* root) = 0;
};

// The application library's default entry point: called once, on the event
// loop, after the host has registered its plug-ins. Returns 0 when the
// application started its start-up sequence.
using EntryPointFunction = int (*)(EngineContext* context);
inline constexpr const char* kDefaultEntryPointSymbol = "stocura_default_entry";

}  // namespace stocura::engine

#if defined(_WIN32)
#define STOCURA_ENTRY_EXPORT extern "C" __declspec(dllexport)
#else
#define STOCURA_ENTRY_EXPORT extern "C" __attribute__((visibility("default")))
#endif
