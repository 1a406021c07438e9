#pragma once

// Shared pieces of the account tests: the HTTPS test service wired into a
// fresh application environment, a screen double that records what the
// holders do with it, and a demo flag that a test can switch on.
#include <QStringList>

#include <memory>

#include "core/demo/demo_mode_notifier.h"
#include "core/navigation/screen_context.h"
#include "core/service/token_storage_service.h"
#include "http/http_test_support.h"

namespace stocura::testing {

// Records navigation and toasts as lines: "push /otp-verification a@x.io",
// "clear /dashboard", "toast Logged out successfully".
class RecordingScreen : public ScreenContext {
public:
    bool isShown() const override { return shown; }
    void pushNamed(const QString& route, const QVariant& argument) override {
        lines << (QStringLiteral("push ") + route + (argument.isValid() ? " " + argument.toString() : QString()));
    }
    void clearStackTo(const QString& route) override { lines << QStringLiteral("clear ") + route; }
    void showToast(const QString& text) override { lines << QStringLiteral("toast ") + text; }

    bool shown = true;
    QStringList lines;
};

// The demo flag only ever goes off in the application; tests need it on.
class SwitchableDemoMode : public DemoModeNotifier {
public:
    void enable() { setState(true); }
};

class AuthFixture : public HttpFixture {
protected:
    AuthFixture() {
        env.container().overrideWithValue<ScreenContext>(rootScreenProvider, root);
        env.container().overrideWithValue<DemoModeNotifier>(demoModeProvider, demo);
        demo->enable();
    }

    std::optional<QString> storedToken() const {
        const auto it = env.secureStore->values.find(TokenStorageService::kTokenKey);
        if (it == env.secureStore->values.end() || it->isEmpty()) return std::nullopt;
        return *it;
    }

    std::shared_ptr<RecordingScreen> page = std::make_shared<RecordingScreen>();
    std::shared_ptr<RecordingScreen> root = std::make_shared<RecordingScreen>();
    std::shared_ptr<SwitchableDemoMode> demo = std::make_shared<SwitchableDemoMode>();
};

inline std::string envelopeText(const std::string& status, const std::string& message,
                                const std::string& data = "") {
    std::string out = R"({"response": {"status": ")" + status + R"(", "message": ")" + message + R"("})";
    if (!data.empty()) out += R"(, "data": )" + data;
    return out + "}";
}

}  // namespace stocura::testing
