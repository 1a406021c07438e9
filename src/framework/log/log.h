#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the code go through these categories. They are silenced
// at start-up, so the running program prints nothing; qCDebug and friends then
// skip formatting entirely. Tests switch them on with enableDiagnostics().
Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace stocura {

// Discards every diagnostic line from here on (categories off, message
// handler that drops its input).
void silenceDiagnostics();
// Brings printing back (tests, debugging).
void enableDiagnostics();
bool diagnosticsSilenced();

}  // namespace stocura
