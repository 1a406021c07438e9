/*
 * Runs the application's start-up as a coroutine. appMain puts the engine's plugin registry and a
 * new asset bundle into the provider container, makes that container current and has it disposed
 * when the application is about to quit. It then awaits time zone setup and identity client setup,
 * installs the two error handlers and gives the engine a new App as root view. startApplication
 * launches the sequence detached, so the engine's entry call returns before any step has finished.
 */
#include "core/app/app_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

#include "async/detached.h"
#include "core/app/app.h"
#include "core/service/asset_bundle.h"
#include "core/service/identity_options_file.h"
#include "core/service/plugins_provider.h"
#include "core/service/time_zone_service.h"
#include "engine/engine_application.h"
#include "engine/entry_point.h"
#include "log/log.h"
#include "plugins/identity.h"

Q_LOGGING_CATEGORY(lcStartup, "stocura.startup")

namespace stocura {

// A function-local static, built on the first call: every call returns the same container, and it
// outlives the quit handler that captures it by reference.
ProviderContainer& applicationContainer() {
    static ProviderContainer container;
    return container;
}

QCoro::Task<bool> initializeIdentityClient(QString dataPath, ProviderContainer& container) {
    try {
        const auto options = IdentityOptionsFile::load(QDir(dataPath).filePath(IdentityOptionsFile::kFileName));
        co_await plugin<plugins::IdentityCore>(container)->initializeApp(options);
        co_return true;
    } catch (...) {
        // Catches failures from both loading the options file and initializeApp. Start-up is not
        // stopped: the warning is logged and false is returned, and appMain ignores that result.
        qCWarning(lcStartup).noquote().nospace()
            << "Firebase initialization skipped: " << describeException(std::current_exception());
        // C++ exceptions carry no stack trace; the text above is all there is.
        co_return false;
    }
}

QCoro::Task<> appMain(engine::EngineContext& context) { co_await appMain(context, applicationContainer()); }

QCoro::Task<> appMain(engine::EngineContext& context, ProviderContainer& container) {
    silenceDiagnostics();

    // The registry belongs to the engine; the container only borrows it.
    container.overrideWithValue(pluginsProvider,
                                std::shared_ptr<engine::PluginRegistry>(std::shared_ptr<void>(), &context.plugins()));
    container.overrideWithValue(assetBundleProvider, std::make_shared<AssetBundle>(context.assetsPath()));
    ProviderContainer::setCurrent(&container);
    // The lambda holds the container by reference, so a container passed in here must stay alive
    // until the application quits.
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [&container] { container.disposeAll(); });

    // Both steps are awaited in turn, so the root view is only set once time zone and identity
    // setup have finished.
    co_await TimeZoneService::initialize();
    co_await initializeIdentityClient(context.dataPath(), container);

    engine::EngineApplication::setEventErrorHandler(
        [](std::exception_ptr error) { qCWarning(lcStartup).noquote() << describeException(error); });
    setUncaughtErrorHandler([](std::exception_ptr error, const QString& where) {
        qCWarning(lcStartup).noquote() << describeException(error) << where;
    });

    context.setRootView(new App());
}

void startApplication(engine::EngineContext& context) { runDetached(appMain(context), QStringLiteral("startup")); }

}  // namespace stocura
