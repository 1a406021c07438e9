// stocura: the host program. Finds the data folder beside the executable,
// starts the engine with the application library and runs the event loop.
#include <QDir>

#include "engine/engine_application.h"
#include "entry_arguments.h"
#include "host_window.h"

int main(int argc, char** argv) {
    // Copied before the application object, which takes its own options out of argv.
    auto arguments = stocura::host::collectEntryArguments(argc, argv);

    stocura::engine::EngineApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);

    const QString dataFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    auto project = stocura::engine::ProjectDescription::forDataFolder(dataFolder, std::move(arguments));

    stocura::host::HostWindow window(std::move(project));
    if (!window.open(QStringLiteral("Stocura"), QPoint(10, 10), QSize(1280, 720))) return 1;

    const int rc = application.exec();
    return rc == 0 ? 0 : 1;
}
