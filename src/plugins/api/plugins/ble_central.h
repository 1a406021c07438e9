#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"
#include "state/event_stream.h"

namespace stocura::plugins {

// Failures of the BLE central (no adapter, refused or timed-out connect,
// failed discovery or write). Its text is what the link logs.
class BleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BleAdapterState { unknown, unavailable, unauthorized, turningOn, on, turningOff, off };

// Link events of one peripheral.
enum class BleLinkEvent { connected, disconnected };

struct BleCharacteristicProperties {
    bool notify = false;
    bool indicate = false;
    bool write = false;
    bool writeWithoutResponse = false;
    bool read = false;
};

// One GATT characteristic of a discovered service.
class BleCharacteristic {
public:
    virtual ~BleCharacteristic() = default;

    // Full 128-bit text form (8-4-4-4-12 hexadecimal digits).
    virtual QString uuid() const = 0;
    virtual BleCharacteristicProperties properties() const = 0;

    // Turns notifications (or indications) on or off; completes when the
    // peripheral accepted the change.
    virtual QCoro::Task<> setNotifyValue(bool enabled) = 0;
    // Every value received from now on (no replay of earlier ones). onError
    // gets failures of the value stream, which goes on afterwards.
    [[nodiscard]] virtual Subscription onValueReceived(std::function<void(const QByteArray&)> onValue,
                                                       std::function<void(const QString&)> onError = {}) = 0;
    // Writes the whole value at once; with response it completes when the
    // peripheral confirmed the write.
    virtual QCoro::Task<> write(QByteArray value, bool withoutResponse) = 0;
};

struct BleService {
    QString uuid;                                                     // full 128-bit text form
    std::vector<std::shared_ptr<BleCharacteristic>> characteristics;  // in the device's order
};

// A remote device as the central knows it. The central hands out one handle
// per remote id, so handles of the same id are the same object.
class BlePeripheral {
public:
    virtual ~BlePeripheral() = default;

    // The central's remote identifier (a Bluetooth address on Linux and
    // Windows).
    virtual QString remoteId() const = 0;
    // The name the system remembers for the device; empty when it has none.
    virtual QString rememberedName() const = 0;

    // Link events from now on (the current state is not repeated; read
    // isConnected()).
    [[nodiscard]] virtual Subscription onLinkEvent(std::function<void(BleLinkEvent)> listener) = 0;
    // Completes when the link is up; fails on time-out or refusal. Never
    // reconnects by itself.
    virtual QCoro::Task<> connect(std::chrono::milliseconds timeout) = 0;
    // Closes the link, or abandons a connect in progress.
    virtual QCoro::Task<> disconnect() = 0;
    // The central's own view of the link.
    virtual bool isConnected() const = 0;
    // Discovers every service with its characteristics and their properties.
    virtual QCoro::Task<std::vector<BleService>> discoverServices() = 0;
};

using BleDeviceHandle = std::shared_ptr<BlePeripheral>;

struct BleScanResult {
    BleDeviceHandle device;
    QString advertisedName;
    int rssi = 0;
};

// The BLE central of the machine. No MTU request and no bonding: the link
// works with the default ATT MTU.
class BleCentral : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kBleCentral;

    virtual BleAdapterState adapterState() const = 0;
    [[nodiscard]] virtual Subscription onAdapterState(std::function<void(BleAdapterState)> listener) = 0;

    // Each event carries the whole result list of the running scan so far.
    [[nodiscard]] virtual Subscription onScanResults(
        std::function<void(const std::vector<BleScanResult>&)> listener) = 0;
    // Scans without filters and stops by itself after the time-out. Completes
    // when the scan runs; fails (for example without an adapter) otherwise.
    virtual QCoro::Task<> startScan(std::chrono::milliseconds timeout) = 0;
    virtual QCoro::Task<> stopScan() = 0;
    virtual bool isScanning() const = 0;

    // Devices connected to this machine by any application.
    virtual QCoro::Task<std::vector<BleDeviceHandle>> systemConnectedDevices() = 0;
    // Devices this application holds connected.
    virtual std::vector<BleDeviceHandle> connectedDevices() const = 0;
    // A handle for a device the central does not currently list.
    virtual BleDeviceHandle deviceFromId(const QString& remoteId) = 0;
};

}  // namespace stocura::plugins
