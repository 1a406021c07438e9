/*
 * Loads an application library, resolves its entry point and runs it once on the event loop, then
 * hosts the root view it installs. Impl is both the controller's state and the EngineContext
 * handed to the entry point. Frames are queued as zero-delay timers and drawn only once a root
 * exists, and next-frame callbacks run after each drawn frame.
 */
#include "engine/view_controller.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "engine/entry_point.h"

Q_LOGGING_CATEGORY(lcEngine, "stocura.engine")

namespace stocura::engine {

struct ViewController::Impl final : EngineContext {
    ProjectDescription project;
    QLibrary library;
    EntryPointFunction entry = nullptr;
    PluginRegistry registry;
    // QPointer turns null if the view widget is destroyed elsewhere, which setRootView,
    // scheduleFrame and drawFrame check before touching it.
    QPointer<QWidget> view;
    std::vector<std::function<void()>> frameCallbacks;
    // Collapses repeated frame requests into one pending timer until drawFrame clears it.
    bool frameScheduled = false;
    bool hasRoot = false;
    bool entryFailed = false;

    const std::vector<std::string>& entrypointArguments() const override { return project.entrypointArguments; }
    PluginRegistry& plugins() override { return registry; }
    QString assetsPath() const override { return project.assetsPath; }
    // The data folder is the library's directory: for data/app.so it is the absolute path of data.
    QString dataPath() const override { return QFileInfo(project.appLibraryPath).absolutePath(); }

    void setRootView(QWidget* root) override {
        if (!view) return;
        auto* layout = view->layout();
        // Earlier children are removed and deleted later, so a second call replaces the old root
        // instead of stacking widgets in the layout.
        while (auto* item = layout->takeAt(0)) {
            if (auto* w = item->widget()) w->deleteLater();
            delete item;
        }
        layout->addWidget(root);
        hasRoot = true;
        scheduleFrame();
    }

    void scheduleFrame() {
        if (frameScheduled || !view) return;
        frameScheduled = true;
        // With the view as context, the timer's function is dropped if the view is destroyed
        // first.
        QTimer::singleShot(0, view, [this] { drawFrame(); });
    }

    // A hidden view (the host shows its window only after the first frame) is
    // rendered offscreen; a visible one is repainted at once.
    void drawFrame() {
        frameScheduled = false;
        // Until the application installs its root view there is nothing to draw.
        if (!view || !hasRoot) return;
        if (view->isVisible())
            view->repaint();
        else
            (void)view->grab();
        // Callbacks are swapped out before they run, so one registered from inside a callback
        // waits for the following frame, and each runs once.
        auto callbacks = std::exchange(frameCallbacks, {});
        for (auto& cb : callbacks) cb();
    }

    void runEntryPoint() {
        try {
            // A nonzero return or an exception only sets entryFailed and logs; the controller
            // keeps running.
            const int rc = entry(this);
            if (rc != 0) {
                entryFailed = true;
                qCWarning(lcEngine) << "entry point returned" << rc;
            }
        } catch (const std::exception& e) {
            entryFailed = true;
            qCWarning(lcEngine) << "entry point failed:" << e.what();
        }
    }
};

ViewController::ViewController() : impl_(std::make_unique<Impl>()) {}

ViewController::~ViewController() {
    // QPointer is null when the view was already destroyed, for example with a parent it was
    // placed into, so it is never deleted twice.
    if (impl_->view) delete impl_->view.data();
    // The library stays loaded: objects it created may outlive this controller
    // until the process ends.
}

std::unique_ptr<ViewController> ViewController::create(const ProjectDescription& project, QSize size, QString* error) {
    auto fail = [error](const QString& why) -> std::unique_ptr<ViewController> {
        qCWarning(lcEngine).noquote() << why;
        if (error) *error = why;
        return nullptr;
    };
    if (!QFileInfo::exists(project.appLibraryPath))
        return fail(QStringLiteral("application library not found: %1").arg(project.appLibraryPath));

    std::unique_ptr<ViewController> controller(new ViewController());
    Impl& impl = *controller->impl_;
    impl.project = project;
    impl.library.setFileName(project.appLibraryPath);
    if (!impl.library.load()) return fail(impl.library.errorString());
    // An empty entrypoint selects the default symbol.
    const std::string symbol = project.entrypoint.empty() ? kDefaultEntryPointSymbol : project.entrypoint;
    impl.entry = reinterpret_cast<EntryPointFunction>(impl.library.resolve(symbol.c_str()));
    if (!impl.entry)
        return fail(
            QStringLiteral("no entry point %1 in %2").arg(QString::fromStdString(symbol), project.appLibraryPath));

    impl.view = new QWidget();
    impl.view->setObjectName(QStringLiteral("EngineView"));
    auto* layout = new QVBoxLayout(impl.view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    impl.view->resize(size);

    // The entry point runs on the event loop, so the host registers its
    // plug-ins before any application code asks for them.
    Impl* raw = &impl;
    // The raw Impl pointer is safe while the view exists: the destructor deletes the view, and
    // with it the pending timer.
    QTimer::singleShot(0, impl.view, [raw] { raw->runEntryPoint(); });
    return controller;
}

QWidget* ViewController::view() const { return impl_->view; }

PluginRegistry& ViewController::pluginRegistry() { return impl_->registry; }

void ViewController::setNextFrameCallback(std::function<void()> callback) {
    impl_->frameCallbacks.push_back(std::move(callback));
}

void ViewController::forceRedraw() { impl_->scheduleFrame(); }

bool ViewController::entryFailed() const { return impl_->entryFailed; }

}  // namespace stocura::engine
