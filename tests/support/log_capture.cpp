/*
 * Installs a message handler that appends messages from categories starting with "stocura." to the
 * newest live capture, which g_active tracks. Each capture remembers the capture before it and the
 * previous handler, so nested captures must end in reverse order.
 */
#include "log_capture.h"

#include <QLoggingCategory>

namespace stocura::testing {

namespace {
LogCapture* g_active = nullptr;
}

LogCapture::LogCapture() : previousCapture_(g_active) {
    g_active = this;
    previousHandler_ = qInstallMessageHandler(&LogCapture::handle);
    QLoggingCategory::setFilterRules(QStringLiteral("stocura.*=true"));
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previousHandler_);
    g_active = previousCapture_;
}

bool LogCapture::contains(const QString& text) const {
    for (const QString& line : lines_)
        if (line.contains(text)) return true;
    return false;
}

void LogCapture::handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (!g_active) return;
    if (context.category && QByteArray(context.category).startsWith("stocura.")) g_active->lines_ << message;
}

}  // namespace stocura::testing
