#pragma once

// Shared pieces of the account tests: the HTTPS test service wired into a
// fresh application environment, ports that record what the holders ask of
// navigation and feedback, and a demo flag that a test can switch on.
#include <QObject>
#include <QStringList>

#include <memory>

#include "core/demo/demo_mode_notifier.h"
#include "core/service/token_storage_service.h"
#include "http/http_test_support.h"
#include "support/doubles/recording_ports.h"

namespace stocura::testing {

// The demo flag only ever goes off in the application; tests need it on.
class SwitchableDemoMode : public DemoModeNotifier {
public:
    void enable() { setState(true); }
};

class AuthFixture : public HttpFixture {
protected:
    AuthFixture() {
        env.container().overrideWithValue<DemoModeNotifier>(demoModeProvider, demo);
        demo->enable();
    }

    std::optional<QString> storedToken() const {
        const auto it = env.secureStore->values.find(TokenStorageService::kTokenKey);
        if (it == env.secureStore->values.end() || it->isEmpty()) return std::nullopt;
        return *it;
    }

    std::shared_ptr<SwitchableDemoMode> demo = std::make_shared<SwitchableDemoMode>();
};

// The holders without widgets: the page asking is a plain object, the ports
// record what the holders do.
class AuthHolderFixture : public AuthFixture {
protected:
    RecordingPorts ports;
    QObject screen;
    QObject* const page = &screen;
};

inline std::string envelopeText(const std::string& status, const std::string& message, const std::string& data = "") {
    std::string out = R"({"response": {"status": ")" + status + R"(", "message": ")" + message + R"("})";
    if (!data.empty()) out += R"(, "data": )" + data;
    return out + "}";
}

}  // namespace stocura::testing
