#pragma once

#include "engine/stocura_embedding.h"
#include "project.h"
#include "win32_window.h"

namespace stocura::host {

// The top-level window that runs the engine: once created it starts the
// engine on the project, registers the native plug-ins, puts the engine's
// view into the window and shows the window when the first frame is drawn.
// Every window message goes to the engine first.
class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(const ProjectDescription& project);
    ~EngineWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnCreated() override;
    void OnDestroyed() override;

private:
    ProjectDescription project_;
    StocuraViewControllerRef controller_ = nullptr;
};

}  // namespace stocura::host
