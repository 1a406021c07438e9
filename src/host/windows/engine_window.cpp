/*
 * Hosts the engine in a Win32 window through the engine's C interface. OnCreated builds a view
 * controller sized to the client area, registers plugins, embeds the native view and reveals the
 * window on the first frame. HandleMessage offers each message to the controller before the base
 * class. OnDestroyed or the destructor releases the controller, whichever runs first.
 */
#include "engine_window.h"

#include "register_native_plugins.h"

namespace stocura::host {

EngineWindow::EngineWindow(const ProjectDescription& project) : project_(project) {}

EngineWindow::~EngineWindow() {
    if (controller_) {
        StocuraViewControllerDestroy(controller_);
        controller_ = nullptr;
    }
}

bool EngineWindow::OnCreated() {
    if (!Win32Window::OnCreated()) return false;

    const RECT area = ClientArea();
    const EngineProjectProperties properties(project_);
    StocuraViewControllerRef created =
        StocuraViewControllerCreate(area.right - area.left, area.bottom - area.top, properties.get());
    // A repeated OnCreated releases the earlier controller instead of leaving it alive.
    if (controller_) StocuraViewControllerDestroy(controller_);
    controller_ = created;

    StocuraEngineRef engine = controller_ ? StocuraViewControllerGetEngine(controller_) : nullptr;
    StocuraViewRef view = controller_ ? StocuraViewControllerGetView(controller_) : nullptr;
    // A controller without an engine or a view stays owned until released.
    if (!engine || !view) return false;

    RegisterNativePlugins(engine);
    AttachChildView(StocuraViewGetNativeWindow(view));
    // Hidden until the engine has drawn its first frame.
    StocuraEngineSetNextFrameCallback(
        engine, [](void* self) { static_cast<EngineWindow*>(self)->Reveal(); }, this);
    StocuraViewControllerForceRedraw(controller_);
    return true;
}

void EngineWindow::OnDestroyed() {
    if (controller_) {
        StocuraViewControllerRef controller = controller_;
        // controller_ is cleared before the destroy call, so a message arriving during teardown is
        // not routed to the controller being destroyed.
        controller_ = nullptr;
        StocuraViewControllerDestroy(controller);
    }
    Win32Window::OnDestroyed();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (controller_) {
        intptr_t result = 0;
        // A message the controller handles returns its result and skips the default handling
        // below.
        if (StocuraViewControllerHandleTopLevelWindowProc(controller_, window, message, wparam, lparam, &result))
            return result;
    }
    // Font changes the controller did not consume make the engine reload the system fonts before
    // the base class handles the message.
    if (message == WM_FONTCHANGE && controller_)
        StocuraEngineReloadSystemFonts(StocuraViewControllerGetEngine(controller_));
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

}  // namespace stocura::host
