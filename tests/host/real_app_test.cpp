// The real application library loaded by the engine with the real platform
// services: it starts, draws its first frame, and shuts down cleanly when
// the event loop ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QTimer>
#include <QWidget>

#include "engine/engine_application.h"
#include "engine/view_controller.h"
#include "real/register_native_plugins.h"

namespace {

TEST(RealApplication, StartsDrawsItsFirstFrameAndEndsWithTheEventLoop) {
    auto project = stocura::engine::ProjectDescription::forDataFolder(QStringLiteral(STOCURA_DATA_DIR), {"x"});
    QString error;
    auto controller = stocura::engine::ViewController::create(project, QSize(1280, 720), &error);
    ASSERT_NE(controller, nullptr) << error.toStdString();
    stocura::plugins::registerNativePlugins(controller->pluginRegistry());

    QWidget window;
    controller->view()->setParent(&window);
    bool framed = false;
    controller->setNextFrameCallback([&] {
        framed = true;
        window.show();
        QTimer::singleShot(0, &window, [&] { window.close(); });
    });
    controller->forceRedraw();
    // Safety net: a start-up that never draws must not hang the suite.
    QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(2); });

    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(framed);
    EXPECT_FALSE(controller->entryFailed());
    // The application installed its root view in the engine's view.
    ASSERT_NE(controller->view()->layout(), nullptr);
    EXPECT_EQ(controller->view()->layout()->count(), 1);
    controller.reset();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    stocura::engine::EngineApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    return RUN_ALL_TESTS();
}
