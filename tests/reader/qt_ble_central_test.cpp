#include <gtest/gtest.h>

#include <QBluetoothDeviceInfo>

#include "real/qt_ble_central.h"

namespace stocura::plugins {
namespace {

// This machine has no Bluetooth adapter: the real central must say so and
// fail a scan at once instead of hanging.
TEST(QtBleCentralWithoutAdapter, ReportsTheAdapterAndFailsTheScanAtOnce) {
    QtBleCentral central;
    if (central.adapterState() == BleAdapterState::on) GTEST_SKIP() << "an adapter is present";
    bool failed = false;
    [](QtBleCentral& c, bool& f) -> QCoro::Task<> {
        try {
            co_await c.startScan(std::chrono::milliseconds(5000));
        } catch (const BleError&) {
            f = true;
        }
    }(central, failed);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(central.isScanning());
    EXPECT_TRUE(central.connectedDevices().empty());
}

TEST(QtBleCentralIds, OneHandlePerIdRegardlessOfLetterCase) {
    QtBleCentral central;
    auto a = central.deviceFromId(QStringLiteral("aa:bb:cc:dd:ee:ff"));
    auto b = central.deviceFromId(QStringLiteral("AA:BB:CC:DD:EE:FF"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->remoteId(), "AA:BB:CC:DD:EE:FF");
    EXPECT_FALSE(a->isConnected());
}

}  // namespace
}  // namespace stocura::plugins
