#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <memory>

#include "engine/project_description.h"
#include "engine/view_controller.h"

namespace stocura::host {

// The top-level window: creates the engine on the project, registers the
// platform services, hosts the engine's view and shows itself once the first
// frame is drawn.
class HostWindow : public QWidget {
public:
    explicit HostWindow(engine::ProjectDescription project);
    ~HostWindow() override;

    // Origin and size are in pixels at 96 DPI; they are scaled by the
    // screen's DPI. False when the engine cannot be created.
    bool open(const QString& title, QPoint origin, QSize size);

private:
    engine::ProjectDescription project_;
    std::unique_ptr<engine::ViewController> controller_;
};

}  // namespace stocura::host
