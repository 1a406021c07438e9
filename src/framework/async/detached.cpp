/*
 * Routes failures of unawaited coroutines to one replaceable handler, and marks objects closed
 * through a dynamic property that closure checks inherit from parents.
 */
#include "async/detached.h"

#include <QVariant>

#include "log/log.h"

namespace stocura {

namespace {
// The handler is created on first use; while it is empty, reportUncaughtError logs the failure
// itself.
UncaughtErrorHandler& handlerSlot() {
    static UncaughtErrorHandler handler;
    return handler;
}
}  // namespace

void setUncaughtErrorHandler(UncaughtErrorHandler handler) { handlerSlot() = std::move(handler); }

QString describeException(std::exception_ptr error) {
    if (!error) return QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void reportUncaughtError(std::exception_ptr error, const QString& context) {
    if (auto& handler = handlerSlot()) {
        handler(error, context);
        return;
    }
    qCWarning(lcApp).noquote() << "Uncaught error" << context << describeException(error);
}

void runDetached(QCoro::Task<> task, QString context) {
    // The wrapper catches everything itself, so the task it returns, which nobody keeps, never
    // carries a failure.
    [](QCoro::Task<> inner, QString what) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
        } catch (...) {
            reportUncaughtError(std::current_exception(), what);
        }
    }(std::move(task), std::move(context));
}

namespace {
constexpr const char* kClosedProperty = "stocura_closed";
}

void markClosed(QObject* object) {
    if (object) object->setProperty(kClosedProperty, true);
}

bool isClosed(const QObject* object) {
    // Every check walks all ancestors, so a widget three levels under a closed one still reports
    // closed.
    for (const QObject* o = object; o; o = o->parent()) {
        if (o->property(kClosedProperty).toBool()) return true;
    }
    return false;
}

}  // namespace stocura
