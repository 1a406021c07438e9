#pragma once

#include <optional>

#include "plugins/identity.h"

namespace stocura::plugins {

// Our own small identity client: it checks the client options and keeps the
// default application. The service's calls beyond start-up are not used by
// the application.
class IdentityCoreBridge final : public IdentityCore {
public:
    QCoro::Task<> initializeApp(IdentityOptions options) override;
    bool hasDefaultApp() const override { return app_.has_value(); }
    IdentityOptions defaultApp() const override;

private:
    std::optional<IdentityOptions> app_;
};

class IdentityAuthBridge final : public IdentityAuth {
public:
    void setUpInstance(const IdentityOptions& app) override;
    int instancesSetUp() const { return instances_; }

private:
    int instances_ = 0;
};

}  // namespace stocura::plugins
