/*
 * Switches diagnostics off and on by pairing category filter rules with a swap of Qt's message
 * handler.
 */
#include "log/log.h"

#include <atomic>

Q_LOGGING_CATEGORY(lcApp, "stocura.app")

namespace stocura {

namespace {
std::atomic<bool> g_silenced{false};
QtMessageHandler g_previous = nullptr;

void discard(QtMsgType, const QMessageLogContext&, const QString&) {}
}  // namespace

void silenceDiagnostics() {
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    QtMessageHandler old = qInstallMessageHandler(discard);
    // Only the first silencing stores the old handler, so repeated calls never save discard as the
    // one to restore.
    if (!g_silenced.exchange(true)) g_previous = old;
}

void enableDiagnostics() {
    QLoggingCategory::setFilterRules(QStringLiteral("stocura.*=true"));
    if (g_silenced.exchange(false)) qInstallMessageHandler(g_previous);
}

bool diagnosticsSilenced() { return g_silenced.load(); }

}  // namespace stocura
