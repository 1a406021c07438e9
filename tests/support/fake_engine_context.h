#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "engine/entry_point.h"
#include "engine/plugin_registry.h"

namespace stocura::testing {

// What the engine gives the entry point, without an engine: the test's
// plug-in registry, a data folder, an assets folder, and the root view the
// start-up installs (kept until the context goes or another replaces it).
class FakeEngineContext : public engine::EngineContext {
public:
    // Assets default to the data folder's "engine_assets", as the engine lays them out.
    FakeEngineContext(engine::PluginRegistry& registry, QString dataPath, QString assetsPath = {})
        : registry_(registry),
          dataPath_(std::move(dataPath)),
          assetsPath_(assetsPath.isEmpty() ? dataPath_ + QStringLiteral("/engine_assets") : std::move(assetsPath)) {}
    const std::vector<std::string>& entrypointArguments() const override { return arguments_; }
    engine::PluginRegistry& plugins() override { return registry_; }
    QString assetsPath() const override { return assetsPath_; }
    QString dataPath() const override { return dataPath_; }
    void setRootView(QWidget* root) override { root_.reset(root); }

    QWidget* root() const { return root_.get(); }

private:
    engine::PluginRegistry& registry_;
    QString dataPath_;
    QString assetsPath_;
    std::vector<std::string> arguments_;
    std::unique_ptr<QWidget> root_;
};

}  // namespace stocura::testing
