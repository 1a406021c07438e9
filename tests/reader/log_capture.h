/*
 * Collects log messages for a test's lifetime. The constructor enables diagnostics, stores itself
 * in a function-local static slot and installs a handler that appends each message to whichever
 * capture the slot holds. The destructor puts the previous handler back, switches the stocura.*
 * categories off and empties the slot. With two captures alive, only the newer one collects, and
 * once it is destroyed neither does.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>

#include "log/log.h"

namespace stocura::testing {

// Collects the diagnostic lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        enableDiagnostics();
        instance() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QStringLiteral("stocura.*=false"));
        instance() = nullptr;
    }
    const QStringList& lines() const { return lines_; }
    bool contains(const QString& text) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const QString& l) { return l.contains(text); });
    }

private:
    static LogCapture*& instance() {
        static LogCapture* current = nullptr;
        return current;
    }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (auto* self = instance()) self->lines_.append(message);
    }

    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

}  // namespace stocura::testing
