#pragma once

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>
#include <exception>
#include <functional>

namespace stocura {

// Where failures of detached work end up. The application installs a handler
// at start-up that logs them; the default one logs them too.
using UncaughtErrorHandler = std::function<void(std::exception_ptr, const QString& context)>;
void setUncaughtErrorHandler(UncaughtErrorHandler handler);
void reportUncaughtError(std::exception_ptr error, const QString& context = {});

// Text of an exception for logs and messages ("unknown error" for non-standard ones).
QString describeException(std::exception_ptr error);

// Starts a task nobody awaits. Its failure goes to the uncaught-error handler
// instead of vanishing, and the application keeps running.
void runDetached(QCoro::Task<> task, QString context = {});

// Marks an object (a route's widget) as closed: the StillShown guards of
// it and of everything inside it turn false, even before it is destroyed.
void markClosed(QObject* object);
bool isClosed(const QObject* object);

// What a screen keeps to find out, after every co_await, whether it is still
// shown: the guard turns false once the screen's route (or the screen) is
// closed, and when the screen is destroyed.
template <class W>
class StillShown {
public:
    explicit StillShown(W* widget) : widget_(widget) {}
    explicit operator bool() const { return !widget_.isNull() && !isClosed(widget_.data()); }
    W* get() const { return widget_.data(); }

private:
    QPointer<W> widget_;
};

}  // namespace stocura
