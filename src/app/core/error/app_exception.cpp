/*
 * Stores the message as given, while what() carries the "Exception: " prefix.
 */
#include "core/error/app_exception.h"

namespace stocura {

AppException::AppException(const QString& message)
    : std::runtime_error(("Exception: " + message).toStdString()), message_(message) {}

}  // namespace stocura
