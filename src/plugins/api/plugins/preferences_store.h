#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <optional>
#include <stdexcept>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plain user preferences: integers and booleans by key. A key stored with
// another type reads as absent. Failures raise PreferencesError.
class PreferencesStore : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kPreferences;

    virtual QCoro::Task<std::optional<bool>> getBool(QString key) = 0;
    virtual QCoro::Task<std::optional<int>> getInt(QString key) = 0;
    virtual QCoro::Task<> setBool(QString key, bool value) = 0;
    virtual QCoro::Task<> setInt(QString key, int value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

}  // namespace stocura::plugins
