#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <optional>
#include <stdexcept>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

class SecureStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Secret key-value store of the operating system. Every operation may fail
// with SecureStoreError; a missing key is not a failure.
class SecureStore : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kSecureStorage;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

}  // namespace stocura::plugins
