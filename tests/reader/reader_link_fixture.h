#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "features/device_page/provider/device_connection_notifier.h"
#include "sim/virtual_vh88.h"
#include "support/app_test_environment.h"

namespace stocura::testing {

using namespace std::chrono_literals;

inline const char* statusName(ConnectionStatus s) {
    switch (s) {
    case ConnectionStatus::disconnected:
        return "disconnected";
    case ConnectionStatus::connecting:
        return "connecting";
    case ConnectionStatus::connected:
        return "connected";
    }
    return "?";
}

// The link holder over one simulated reader, on the manual clock. With the
// reader's default timing a connect completes 100 ms after it started
// (50 ms link-up, 50 ms discovery).
class ReaderLinkTest : public ::testing::Test {
protected:
    ReaderLinkTest() {
        sub_ = link->listen([this](const BleConnectionState& previous, const BleConnectionState& next) {
            if (previous.connectionStatus != next.connectionStatus)
                statuses.append(QString::fromLatin1(statusName(next.connectionStatus)));
        });
    }
    ~ReaderLinkTest() override {
        sub_.cancel();
        link->dispose();
    }

    BleDevice device() const { return BleDevice{reader->remoteId(), QStringLiteral("VH88 Reader"), reader}; }
    ManualScheduler& clock() { return env.clock(); }
    void advance(Millis by) { env.clock().advance(by); }
    const BleConnectionState& state() const { return link->state(); }
    ConnectionStatus status() const { return link->state().connectionStatus; }

    // Connects and lets the link come up completely.
    void connectNow() {
        link->connectToDevice(device());
        advance(110ms);
        ASSERT_EQ(status(), ConnectionStatus::connected);
    }

    // Runs a task to its end on the manual clock; its failure, if any.
    std::exception_ptr runToEnd(QCoro::Task<> task, Millis limit = 5s) {
        struct Outcome {
            bool done = false;
            std::exception_ptr error;
        };
        auto outcome = std::make_shared<Outcome>();
        [](QCoro::Task<> t, std::shared_ptr<Outcome> o) -> QCoro::Task<> {
            try {
                co_await std::move(t);
            } catch (...) {
                o->error = std::current_exception();
            }
            o->done = true;
        }(std::move(task), outcome);
        for (Millis waited{0}; !outcome->done && waited < limit; waited += 10ms) advance(10ms);
        EXPECT_TRUE(outcome->done) << "task did not finish";
        return outcome->error;
    }

    static QString errorText(std::exception_ptr e) {
        try {
            if (e) std::rethrow_exception(e);
        } catch (const std::exception& x) {
            return QString::fromUtf8(x.what());
        }
        return {};
    }

    AppTestEnvironment env;
    std::shared_ptr<sim::VirtualVH88> reader = env.bleCentral->addReader();
    std::shared_ptr<DeviceConnectionNotifier> link = env.container().read(deviceConnectionProvider);
    QStringList statuses;  // every change of connectionStatus, in order

private:
    Subscription sub_;
};

}  // namespace stocura::testing
