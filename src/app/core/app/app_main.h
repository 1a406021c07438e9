#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace stocura {

namespace engine {
class EngineContext;
}
class ProviderContainer;

// Starts the start-up sequence on the event loop and returns at once.
void startApplication(engine::EngineContext& context);

// The start-up sequence: silence diagnostics, time zone, identity client,
// error handlers, then the root view inside the state container.
QCoro::Task<> appMain(engine::EngineContext& context);
// The same sequence on a given container, which becomes the current one.
QCoro::Task<> appMain(engine::EngineContext& context, ProviderContainer& container);

// Initialises the identity client from the options file in the data folder.
// Never fails: a failure is logged and start-up goes on. True on success.
QCoro::Task<bool> initializeIdentityClient(QString dataPath, ProviderContainer& container);

// The container of the running application.
ProviderContainer& applicationContainer();

}  // namespace stocura
