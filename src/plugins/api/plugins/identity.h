#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <stdexcept>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

// The six client options of the identity service project.
struct IdentityOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
};

class IdentityError : public std::runtime_error {
public:
    IdentityError(QString code, QString message)
        : std::runtime_error(("[" + code + "] " + message).toStdString()), code_(std::move(code)) {}
    const QString& code() const { return code_; }

private:
    QString code_;
};

// Core bridge of the identity service's client: initialises the default
// application of the client.
class IdentityCore : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kIdentityCore;

    virtual QCoro::Task<> initializeApp(IdentityOptions options) = 0;
    virtual bool hasDefaultApp() const = 0;
    // Fails with IdentityError code "core/no-app" when initializeApp never succeeded.
    virtual IdentityOptions defaultApp() const = 0;
};

// Authentication bridge: sets up the sign-in instance of an application.
class IdentityAuth : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kIdentityAuth;
    virtual void setUpInstance(const IdentityOptions& app) = 0;
};

}  // namespace stocura::plugins
