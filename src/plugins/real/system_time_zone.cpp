/*
 * Returns the operating system's current time zone identifier as text, without suspending.
 */
#include "system_time_zone.h"

#include <QTimeZone>

namespace stocura::plugins {

QCoro::Task<QString> SystemTimeZone::localTimeZone() { co_return QString::fromUtf8(QTimeZone::systemTimeZoneId()); }

}  // namespace stocura::plugins
