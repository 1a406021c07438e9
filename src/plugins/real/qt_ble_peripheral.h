#pragma once

#include <QBluetoothDeviceInfo>
#include <QObject>

#include <memory>

#include "plugins/ble_central.h"
#include "state/event_stream.h"

class QLowEnergyController;

namespace stocura::plugins {

// One remote device on QtBluetooth. Each connect makes a fresh controller;
// the link is never re-established by Qt on its own.
class QtBlePeripheral final : public BlePeripheral, public std::enable_shared_from_this<QtBlePeripheral> {
public:
    explicit QtBlePeripheral(QBluetoothDeviceInfo info);
    ~QtBlePeripheral() override;

    void updateInfo(const QBluetoothDeviceInfo& info);
    const QBluetoothDeviceInfo& info() const { return info_; }

    QString remoteId() const override;
    QString rememberedName() const override;
    Subscription onLinkEvent(std::function<void(BleLinkEvent)> listener) override;
    QCoro::Task<> connect(std::chrono::milliseconds timeout) override;
    QCoro::Task<> disconnect() override;
    bool isConnected() const override;
    QCoro::Task<std::vector<BleService>> discoverServices() override;

private:
    void dropController();

    QBluetoothDeviceInfo info_;
    QObject context_;
    std::unique_ptr<QLowEnergyController> controller_;
    EventStream<BleLinkEvent> linkEvents_;
    bool linked_ = false;
};

}  // namespace stocura::plugins
