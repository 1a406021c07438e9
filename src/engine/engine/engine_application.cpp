/*
 * Makes the process's application object swallow exceptions that escape event delivery. notify
 * wraps the base dispatch, and anything thrown goes to a handler kept in a function-local static,
 * which setEventErrorHandler replaces. When no handler is set, a warning is logged instead.
 */
#include "engine/engine_application.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEngine)

namespace stocura::engine {

namespace {
EngineApplication::ErrorHandler& errorHandler() {
    static EngineApplication::ErrorHandler handler;
    return handler;
}
}  // namespace

EngineApplication::EngineApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void EngineApplication::setEventErrorHandler(ErrorHandler handler) { errorHandler() = std::move(handler); }

bool EngineApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The handler gets the captured exception, so it can rethrow it and inspect its type.
        if (auto& handler = errorHandler())
            handler(std::current_exception());
        else
            qCWarning(lcEngine) << "uncaught error in an event handler";
        // The event is reported as not handled, and the process keeps running.
        return false;
    }
}

}  // namespace stocura::engine
