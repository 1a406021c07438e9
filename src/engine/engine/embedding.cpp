// The embedding interface over ViewController and PluginRegistry.
#define STOCURA_ENGINE_BUILDING
#include "engine/stocura_embedding.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "engine/engine_application.h"
#include "engine/plugin_registrar_handle.h"
#include "engine/view_controller.h"

struct StocuraPluginRegistrarState {
    stocura::engine::PluginRegistrar registrar;
};

struct StocuraEngineState {
    stocura::engine::ViewController* controller = nullptr;
    // One registrar per key, alive as long as the engine.
    std::map<std::string, std::unique_ptr<StocuraPluginRegistrarState>> registrars;
};

struct StocuraViewState {
    stocura::engine::ViewController* controller = nullptr;
};

struct StocuraViewControllerState {
    std::unique_ptr<stocura::engine::ViewController> controller;
    StocuraEngineState engine;
    StocuraViewState view;
};

namespace stocura::engine {

PluginRegistrar& pluginRegistrarFromHandle(StocuraPluginRegistrarRef registrar) { return registrar->registrar; }

namespace {

QString pathText(const StocuraPathChar* path) {
    if (!path) return {};
#if defined(_WIN32)
    return QString::fromWCharArray(path);
#else
    return QString::fromUtf8(path);
#endif
}

// A host without the toolkit has no application object: the engine makes one
// on first use and keeps it for the life of the process.
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "stocura";
    static char* argv[] = {name, nullptr};
    new EngineApplication(argc, argv);
}

}  // namespace
}  // namespace stocura::engine

using stocura::engine::ProjectDescription;
using stocura::engine::ViewController;

extern "C" {

StocuraViewControllerRef StocuraViewControllerCreate(int width, int height, const StocuraProjectProperties* project) {
    if (!project || project->struct_size < sizeof(StocuraProjectProperties) || width < 0 || height < 0) return nullptr;
    stocura::engine::ensureApplication();

    ProjectDescription description;
    description.assetsPath = stocura::engine::pathText(project->assets_path);
    description.icuDataPath = stocura::engine::pathText(project->icu_data_path);
    description.appLibraryPath = stocura::engine::pathText(project->app_library_path);
    if (project->entrypoint) description.entrypoint = project->entrypoint;
    for (int i = 0; i < project->entrypoint_argc && project->entrypoint_argv; ++i)
        description.entrypointArguments.emplace_back(project->entrypoint_argv[i] ? project->entrypoint_argv[i] : "");

    auto controller = ViewController::create(description, QSize(width, height));
    if (!controller) return nullptr;
    auto* state = new StocuraViewControllerState;
    state->controller = std::move(controller);
    state->engine.controller = state->controller.get();
    state->view.controller = state->controller.get();
    return state;
}

void StocuraViewControllerDestroy(StocuraViewControllerRef controller) {
    if (!controller) return;
    // The view and the engine go before the registrars that point into it.
    controller->controller.reset();
    delete controller;
}

StocuraEngineRef StocuraViewControllerGetEngine(StocuraViewControllerRef controller) {
    return controller ? &controller->engine : nullptr;
}

StocuraViewRef StocuraViewControllerGetView(StocuraViewControllerRef controller) {
    return controller && controller->controller->view() ? &controller->view : nullptr;
}

bool StocuraViewControllerHandleTopLevelWindowProc(StocuraViewControllerRef, StocuraNativeWindow, uint32_t, uintptr_t,
                                                   intptr_t, intptr_t*) {
    // The toolkit receives its own windows' messages; nothing of the host's
    // top-level window needs the engine's handling.
    return false;
}

void StocuraViewControllerForceRedraw(StocuraViewControllerRef controller) {
    if (controller) controller->controller->forceRedraw();
}

StocuraNativeWindow StocuraViewGetNativeWindow(StocuraViewRef view) {
    if (!view) return nullptr;
    QWidget* widget = view->controller->view();
#if defined(_WIN32)
    return widget ? reinterpret_cast<HWND>(widget->winId()) : nullptr;
#else
    return widget;
#endif
}

void StocuraEngineReloadSystemFonts(StocuraEngineRef engine) {
    if (!engine) return;
    QWidget* view = engine->controller->view();
    if (!view) return;
    // Every widget of the view resolves its font again.
    QEvent change(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(view, &change);
    for (QWidget* child : view->findChildren<QWidget*>()) QCoreApplication::sendEvent(child, &change);
    view->update();
}

void StocuraEngineSetNextFrameCallback(StocuraEngineRef engine, StocuraFrameCallback callback, void* user_data) {
    if (!engine || !callback) return;
    engine->controller->setNextFrameCallback([callback, user_data] { callback(user_data); });
}

StocuraPluginRegistrarRef StocuraEngineGetPluginRegistrarForKey(StocuraEngineRef engine, const char* key) {
    if (!engine || !key) return nullptr;
    auto& slot = engine->registrars[key];
    if (!slot)
        slot.reset(new StocuraPluginRegistrarState{
            stocura::engine::PluginRegistrar(engine->controller->pluginRegistry(), key)});
    return slot.get();
}

uint32_t StocuraGetDpiForMonitor(StocuraNativeMonitor monitor) {
    // Asked before any view controller exists (the host sizes its window first).
    stocura::engine::ensureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
#if !defined(_WIN32)
    // Only a screen the toolkit knows is looked at; anything else reads as the primary one.
    for (QScreen* candidate : QGuiApplication::screens())
        if (static_cast<void*>(candidate) == monitor) screen = candidate;
#else
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor && GetMonitorInfoW(monitor, &info))
        if (QScreen* at = QGuiApplication::screenAt(QPoint(info.rcMonitor.left, info.rcMonitor.top))) screen = at;
#endif
    return screen ? static_cast<uint32_t>(qRound(screen->logicalDotsPerInch())) : 96;
}

void StocuraResyncOutputStreams(void) {
    std::ios_base::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
    std::clog.clear();
}

}  // extern "C"
