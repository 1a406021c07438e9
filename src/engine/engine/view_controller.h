#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

#include "engine/plugin_registry.h"
#include "engine/project_description.h"

class QWidget;

namespace stocura::engine {

// Runs one project: loads the application library, calls its default entry
// point on the event loop and owns the view the application draws into.
// Creation either yields an engine and a view or fails as a whole.
class ViewController {
public:
    // Returns null (and the reason in *error) when the library cannot be
    // loaded or has no default entry point.
    static std::unique_ptr<ViewController> create(const ProjectDescription& project, QSize size,
                                                  QString* error = nullptr);
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, to be placed into the host's window.
    QWidget* view() const;
    PluginRegistry& pluginRegistry();
    PluginRegistrar registrarForPlugin(const std::string& key) { return pluginRegistry().registrarFor(key); }

    // Called once, after the next frame has been drawn.
    void setNextFrameCallback(std::function<void()> callback);
    void forceRedraw();
    // The application's entry point returned a failure or threw.
    bool entryFailed() const;

private:
    ViewController();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stocura::engine
