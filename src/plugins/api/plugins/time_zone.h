#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

// The device's time zone as an IANA name ("Europe/Berlin"); may fail.
class TimeZoneSource : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kTimeZone;
    virtual QCoro::Task<QString> localTimeZone() = 0;
};

}  // namespace stocura::plugins
