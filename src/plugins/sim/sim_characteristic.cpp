/*
 * Passes notify toggles and writes to the owning reader, and delivers the reader's notifications
 * and errors to listeners through two event streams. Every call into the reader goes through a
 * weak pointer, so a characteristic kept after its reader is destroyed fails with a BleError
 * instead of touching freed memory.
 */
#include "sim/sim_characteristic.h"

#include "sim/virtual_vh88.h"

namespace stocura::sim {

void SimCharacteristic::deliver(const QByteArray& value) { values_.add(value); }

void SimCharacteristic::deliverError(const QString& error) { errors_.add(error); }

// The check happens before any suspension, so a missing reader throws at once. Whether notifying
// actually turns on is decided by the reader.
QCoro::Task<> SimCharacteristic::setNotifyValue(bool enabled) {
    auto reader = reader_.lock();
    if (!reader) throw plugins::BleError("Device is gone");
    co_await reader->enableNotifications(*this, enabled);
}

// The error listener is optional: an empty function yields an empty Subscription, and the joined
// subscription ends both listeners together.
Subscription SimCharacteristic::onValueReceived(std::function<void(const QByteArray&)> onValue,
                                                std::function<void(const QString&)> onError) {
    return Subscription::joined(values_.listen(std::move(onValue)),
                                onError ? errors_.listen(std::move(onError)) : Subscription());
}

QCoro::Task<> SimCharacteristic::write(QByteArray value, bool withoutResponse) {
    auto reader = reader_.lock();
    if (!reader) throw plugins::BleError("Device is gone");
    co_await reader->receiveWrite(*this, std::move(value), withoutResponse);
}

}  // namespace stocura::sim
