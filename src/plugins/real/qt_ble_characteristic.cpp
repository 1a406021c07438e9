/*
 * Wraps one GATT characteristic of a discovered QLowEnergyService. Qt's change notifications and
 * service errors are forwarded into two event streams. setNotifyValue and write each issue one
 * request and await a Completion, which is settled by the matching written signal, a service
 * error, or a 10 s timer. The service is shared with sibling characteristics, so every signal
 * filter compares against this characteristic or its descriptor. QtBleWait ties each request's
 * connections and timer to that call.
 */
#include "real/qt_ble_characteristic.h"

#include "real/qt_ble_wait.h"

namespace stocura::plugins {

namespace {
// Time-out for a single descriptor or characteristic write that expects a reply.
constexpr std::chrono::milliseconds kGattTimeout{10000};

// Turns Qt's service error codes into message text. Codes not listed fall back to their number;
// for example, code 7 gives "GATT service error 7".
QString serviceErrorText(QLowEnergyService::ServiceError e) {
    switch (e) {
    case QLowEnergyService::CharacteristicWriteError:
        return QStringLiteral("Characteristic write failed");
    case QLowEnergyService::DescriptorWriteError:
        return QStringLiteral("Descriptor write failed");
    case QLowEnergyService::CharacteristicReadError:
        return QStringLiteral("Characteristic read failed");
    case QLowEnergyService::DescriptorReadError:
        return QStringLiteral("Descriptor read failed");
    case QLowEnergyService::OperationError:
        return QStringLiteral("GATT operation not possible now");
    default:
        return QStringLiteral("GATT service error %1").arg(static_cast<int>(e));
    }
}
}  // namespace

QtBleCharacteristic::QtBleCharacteristic(std::shared_ptr<QLowEnergyService> service,
                                         QLowEnergyCharacteristic characteristic)
    : service_(std::move(service)), characteristic_(std::move(characteristic)) {
    // The service reports changes for all of its characteristics, so only values for this one
    // reach values_.
    QObject::connect(service_.get(), &QLowEnergyService::characteristicChanged, &context_,
                     [this](const QLowEnergyCharacteristic& c, const QByteArray& value) {
                         if (c == characteristic_) values_.add(value);
                     });
    // Errors are not filtered: any error on the shared service reaches the error listeners of
    // every characteristic built on it.
    QObject::connect(service_.get(), &QLowEnergyService::errorOccurred, &context_,
                     [this](QLowEnergyService::ServiceError e) { errors_.add(serviceErrorText(e)); });
}

QtBleCharacteristic::~QtBleCharacteristic() = default;

QString QtBleCharacteristic::uuid() const { return characteristic_.uuid().toString(QUuid::WithoutBraces); }

BleCharacteristicProperties QtBleCharacteristic::properties() const {
    const auto p = characteristic_.properties();
    BleCharacteristicProperties out;
    // Only these five flags are carried over; the other Qt property flags are dropped.
    out.notify = p.testFlag(QLowEnergyCharacteristic::Notify);
    out.indicate = p.testFlag(QLowEnergyCharacteristic::Indicate);
    out.write = p.testFlag(QLowEnergyCharacteristic::Write);
    out.writeWithoutResponse = p.testFlag(QLowEnergyCharacteristic::WriteNoResponse);
    out.read = p.testFlag(QLowEnergyCharacteristic::Read);
    return out;
}

QCoro::Task<> QtBleCharacteristic::setNotifyValue(bool enabled) {
    const QLowEnergyDescriptor cccd = characteristic_.clientCharacteristicConfiguration();
    // Without a client configuration descriptor there is nothing to write to switch notifications.
    if (!cccd.isValid()) throw BleError("Characteristic has no notification descriptor");
    const auto p = properties();
    // Disabling writes the disable value. Enabling prefers notification when the characteristic
    // supports it, and otherwise asks for indication.
    const QByteArray value = !enabled   ? QLowEnergyCharacteristic::CCCDDisable
                             : p.notify ? QLowEnergyCharacteristic::CCCDEnableNotification
                                        : QLowEnergyCharacteristic::CCCDEnableIndication;
    Completion<> done;
    QtBleWait wait;
    wait.add(QObject::connect(service_.get(), &QLowEnergyService::descriptorWritten,
                              [done, cccd](const QLowEnergyDescriptor& d, const QByteArray&) mutable {
                                  if (d == cccd) done.resolve();
                              }));
    wait.add(QObject::connect(
        service_.get(), &QLowEnergyService::errorOccurred,
        [done](QLowEnergyService::ServiceError e) mutable { done.fail(BleError(serviceErrorText(e).toStdString())); }));
    // The timer and connections belong to wait and go with this coroutine's frame, so a signal
    // arriving after the time-out settles nothing.
    wait.failAfter(kGattTimeout, done, "Enabling notifications timed out");
    // Issued only after the listeners and timer are in place, so a signal emitted right away is
    // not missed.
    service_->writeDescriptor(cccd, value);
    co_await done;
}

Subscription QtBleCharacteristic::onValueReceived(std::function<void(const QByteArray&)> onValue,
                                                  std::function<void(const QString&)> onError) {
    // The two subscriptions are joined, so one unsubscribe ends both; with no onError, only values
    // are listened to.
    return Subscription::joined(values_.listen(std::move(onValue)),
                                onError ? errors_.listen(std::move(onError)) : Subscription());
}

QCoro::Task<> QtBleCharacteristic::write(QByteArray value, bool withoutResponse) {
    // Writes are refused unless the service's details have been discovered.
    if (service_->state() != QLowEnergyService::RemoteServiceDiscovered) throw BleError("Service not available");
    if (withoutResponse) {
        // No completion is awaited here: returning means only that Qt accepted the request, not
        // that the device got it.
        service_->writeCharacteristic(characteristic_, value, QLowEnergyService::WriteWithoutResponse);
        co_return;
    }
    Completion<> done;
    QtBleWait wait;
    // A copy is captured, so the lambda compares against a value and does not reach back into this
    // object.
    const auto mine = characteristic_;
    wait.add(QObject::connect(service_.get(), &QLowEnergyService::characteristicWritten,
                              [done, mine](const QLowEnergyCharacteristic& c, const QByteArray&) mutable {
                                  if (c == mine) done.resolve();
                              }));
    wait.add(QObject::connect(
        service_.get(), &QLowEnergyService::errorOccurred,
        [done](QLowEnergyService::ServiceError e) mutable { done.fail(BleError(serviceErrorText(e).toStdString())); }));
    wait.failAfter(kGattTimeout, done, "Write timed out");
    service_->writeCharacteristic(characteristic_, value, QLowEnergyService::WriteWithResponse);
    co_await done;
}

}  // namespace stocura::plugins
