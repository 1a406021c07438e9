/*
 * Declares the characteristic objects that a simulated reader creates on each service discovery.
 * Writes and notify toggles go to the reader, and the reader pushes notification bytes back
 * through deliver. The notifying flag belongs to this object, but only the reader sets it: after
 * the descriptor delay, and on every link loss.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "plugins/ble_central.h"
#include "sim/sim_gatt_layout.h"
#include "state/event_stream.h"

namespace stocura::sim {

class VirtualVH88;

// A characteristic of a simulated reader: writes go to the reader's command
// input, the reader's notifications come out of it once enabled.
class SimCharacteristic final : public plugins::BleCharacteristic {
public:
    // The reader owns its characteristics through shared pointers. Holding it weakly here keeps
    // that from becoming an ownership cycle.
    SimCharacteristic(SimCharacteristicDef definition, std::weak_ptr<VirtualVH88> reader)
        : definition_(std::move(definition)), reader_(std::move(reader)) {}

    QString uuid() const override { return definition_.uuid; }
    plugins::BleCharacteristicProperties properties() const override { return definition_.properties; }
    QCoro::Task<> setNotifyValue(bool enabled) override;
    Subscription onValueReceived(std::function<void(const QByteArray&)> onValue,
                                 std::function<void(const QString&)> onError) override;
    QCoro::Task<> write(QByteArray value, bool withoutResponse) override;

    // The reader delivers bytes only while this is true. setNotifyValue does not change it
    // directly.
    bool notifying() const { return notifying_; }
    void setNotifying(bool on) { notifying_ = on; }
    // Counts listeners on both streams, so a test can see unsubscriptions take effect.
    std::size_t listenerCount() const { return values_.listenerCount() + errors_.listenerCount(); }
    void deliver(const QByteArray& value);
    void deliverError(const QString& error);

private:
    SimCharacteristicDef definition_;
    std::weak_ptr<VirtualVH88> reader_;
    bool notifying_ = false;
    EventStream<QByteArray> values_;
    EventStream<QString> errors_;
};

}  // namespace stocura::sim
