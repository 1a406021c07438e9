#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcScanResults)

namespace stocura::results {

// The user-facing text the result holders store for a failed load.
QString failureText(std::exception_ptr failure);

}  // namespace stocura::results
