#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "engine/plugin_registry.h"

namespace stocura::plugins {

// The device's time zone as an IANA name ("Europe/Berlin"); may fail.
class TimeZoneSource : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = "time_zone";
    virtual QCoro::Task<QString> localTimeZone() = 0;
};

}  // namespace stocura::plugins
