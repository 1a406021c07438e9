/*
 * Creates the engine's top-level window on Linux. open scales the requested geometry to the
 * screen, creates the view controller, embeds its view and registers plugins, and the window shows
 * itself only once the first frame is drawn.
 */
#include "host_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "real/register_native_plugins.h"
#include "sim/register_simulated_reader.h"

namespace stocura::host {

HostWindow::HostWindow(engine::ProjectDescription project) : project_(std::move(project)) {
    // Closing must not delete the widget, since main keeps it as a local object.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

// The controller is released first, while the view it handed out is still a child of this window.
HostWindow::~HostWindow() { controller_.reset(); }

bool HostWindow::open(const QString& title, QPoint origin, QSize size) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // On a screen with 144 logical DPI the scale is 1.5, so 1280×720 at (10,10) becomes 1920×1080
    // at (15,15).
    const double scale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    const QSize scaledSize(qRound(size.width() * scale), qRound(size.height() * scale));
    const QPoint scaledOrigin(qRound(origin.x() * scale), qRound(origin.y() * scale));

    controller_ = engine::ViewController::create(project_, scaledSize);
    if (!controller_) return false;

    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller_->view());
    setGeometry(QRect(scaledOrigin, scaledSize));

    plugins::registerNativePlugins(controller_->pluginRegistry());
    // STOCURA_SIMULATED_READER=1 puts a virtual reader in place of the
    // Bluetooth adapter, for demonstrations and runs without hardware.
    if (qEnvironmentVariableIntValue("STOCURA_SIMULATED_READER") == 1)
        sim::registerSimulatedReader(controller_->pluginRegistry());

    // Hidden until the application has drawn its first frame.
    QPointer<HostWindow> self(this);
    // The QPointer skips show() if the window is already gone when the frame arrives.
    controller_->setNextFrameCallback([self] {
        if (self) self->show();
    });
    // Requests a frame at once, so the callback fires without waiting for any other redraw.
    controller_->forceRedraw();
    return true;
}

}  // namespace stocura::host
