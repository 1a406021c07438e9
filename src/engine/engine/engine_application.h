#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace stocura::engine {

// The process's application object. An exception that escapes an event
// handler goes to the installed handler instead of ending the process.
class EngineApplication : public QApplication {
public:
    EngineApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    using ErrorHandler = std::function<void(std::exception_ptr)>;
    static void setEventErrorHandler(ErrorHandler handler);
};

}  // namespace stocura::engine
