#include "sim/sim_characteristic.h"

#include "sim/virtual_vh88.h"


namespace stocura::sim {

void SimCharacteristic::deliver(const QByteArray& value) { values_.add(value); }

void SimCharacteristic::deliverError(const QString& error) { errors_.add(error); }

QCoro::Task<> SimCharacteristic::setNotifyValue(bool enabled) {
    auto reader = reader_.lock();
    if (!reader) throw plugins::BleError("Device is gone");
    co_await reader->enableNotifications(*this, enabled);
}

Subscription SimCharacteristic::onValueReceived(std::function<void(const QByteArray&)> onValue,
                                                std::function<void(const QString&)> onError) {
    auto values = std::make_shared<Subscription>(values_.listen(std::move(onValue)));
    auto errors = std::make_shared<Subscription>(onError ? errors_.listen(std::move(onError)) : Subscription());
    return Subscription([values, errors] {
        values->cancel();
        errors->cancel();
    });
}

QCoro::Task<> SimCharacteristic::write(QByteArray value, bool withoutResponse) {
    auto reader = reader_.lock();
    if (!reader) throw plugins::BleError("Device is gone");
    co_await reader->receiveWrite(*this, std::move(value), withoutResponse);
}

}  // namespace stocura::sim
