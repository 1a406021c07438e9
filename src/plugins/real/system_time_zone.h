/*
 * A time zone source that reports the operating system's configured zone.
 */
#pragma once

#include "plugins/time_zone.h"

namespace stocura::plugins {

class SystemTimeZone final : public TimeZoneSource {
public:
    QCoro::Task<QString> localTimeZone() override;
};

}  // namespace stocura::plugins
