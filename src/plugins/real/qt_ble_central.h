#pragma once

#include <QObject>

#include <map>
#include <memory>

#include "plugins/ble_central.h"
#include "state/event_stream.h"

class QBluetoothDeviceDiscoveryAgent;
class QBluetoothDeviceInfo;
class QBluetoothLocalDevice;

namespace stocura::plugins {

class QtBlePeripheral;

// The BLE central on QtBluetooth (BlueZ on Linux, WinRT on Windows 10+).
// Without an adapter it reports the adapter state and fails scans at once;
// it never blocks.
class QtBleCentral final : public BleCentral {
public:
    QtBleCentral();
    ~QtBleCentral() override;

    BleAdapterState adapterState() const override;
    Subscription onAdapterState(std::function<void(BleAdapterState)> listener) override;
    Subscription onScanResults(std::function<void(const std::vector<BleScanResult>&)> listener) override;
    QCoro::Task<> startScan(std::chrono::milliseconds timeout) override;
    QCoro::Task<> stopScan() override;
    bool isScanning() const override;
    QCoro::Task<std::vector<BleDeviceHandle>> systemConnectedDevices() override;
    std::vector<BleDeviceHandle> connectedDevices() const override;
    BleDeviceHandle deviceFromId(const QString& remoteId) override;

    // The central's id of a device: its address, or the platform's device
    // UUID where addresses are hidden.
    static QString idOf(const QBluetoothDeviceInfo& info);

private:
    QBluetoothLocalDevice& local() const;
    std::shared_ptr<QtBlePeripheral> handleFor(const QBluetoothDeviceInfo& info);
    void noteDevice(const QBluetoothDeviceInfo& info);

    QObject context_;
    mutable std::unique_ptr<QBluetoothLocalDevice> local_;
    std::unique_ptr<QBluetoothDeviceDiscoveryAgent> agent_;
    std::map<QString, std::shared_ptr<QtBlePeripheral>> peripherals_;  // by upper-case id
    std::vector<BleScanResult> results_;
    EventStream<std::vector<BleScanResult>> scanResults_;
    EventStream<BleAdapterState> adapterEvents_;
};

}  // namespace stocura::plugins
