/*
 * Declares the QtBluetooth characteristic: the service it shares, its own Qt characteristic, a
 * QObject used as the context for its signal connections, and streams for received values and
 * errors.
 */
#pragma once

#include <QLowEnergyCharacteristic>
#include <QLowEnergyService>
#include <QObject>

#include <memory>

#include "plugins/ble_central.h"
#include "state/event_stream.h"

namespace stocura::plugins {

// A characteristic of a discovered service on QtBluetooth.
class QtBleCharacteristic final : public BleCharacteristic {
public:
    QtBleCharacteristic(std::shared_ptr<QLowEnergyService> service, QLowEnergyCharacteristic characteristic);
    ~QtBleCharacteristic() override;

    QString uuid() const override;
    BleCharacteristicProperties properties() const override;
    QCoro::Task<> setNotifyValue(bool enabled) override;
    Subscription onValueReceived(std::function<void(const QByteArray&)> onValue,
                                 std::function<void(const QString&)> onError) override;
    QCoro::Task<> write(QByteArray value, bool withoutResponse) override;

private:
    // Shared by every characteristic made from the same service, so the service lives as long as
    // any of them.
    std::shared_ptr<QLowEnergyService> service_;
    QLowEnergyCharacteristic characteristic_;
    QObject context_;
    EventStream<QByteArray> values_;
    EventStream<QString> errors_;
};

}  // namespace stocura::plugins
