/*
 * Drives one remote device through a QLowEnergyController. connect builds a fresh controller and
 * waits for connected, an error or the caller's time-out. discoverServices then waits for
 * discovery and, for each service, for its details, and wraps each characteristic in a
 * QtBleCharacteristic. Link events come from lasting connections tied to context_, while each wait
 * uses connections scoped by a QtBleWait. linked_ records whether connected was seen, so
 * disconnected is only reported after a real link.
 */
#include "real/qt_ble_peripheral.h"

#include <QLowEnergyController>
#include <QLowEnergyService>

#include "real/qt_ble_central.h"
#include "real/qt_ble_characteristic.h"
#include "real/qt_ble_wait.h"

namespace stocura::plugins {

namespace {
// Qt has no time-out of its own for discovery; a stack that never answers
// must not keep the link in "connecting" for ever.
constexpr std::chrono::milliseconds kDiscoveryTimeout{30000};
// Per-service limit for reading one service's details.
constexpr std::chrono::milliseconds kServiceDetailsTimeout{10000};
}  // namespace

QtBlePeripheral::QtBlePeripheral(QBluetoothDeviceInfo info) : info_(std::move(info)) {}

QtBlePeripheral::~QtBlePeripheral() { dropController(); }

void QtBlePeripheral::updateInfo(const QBluetoothDeviceInfo& info) {
    // Keep a known name when an update comes without one.
    const QString name = info.name().isEmpty() ? info_.name() : info.name();
    info_ = info;
    if (!name.isEmpty()) info_.setName(name);
}

QString QtBlePeripheral::remoteId() const { return QtBleCentral::idOf(info_); }

QString QtBlePeripheral::rememberedName() const { return info_.name(); }

Subscription QtBlePeripheral::onLinkEvent(std::function<void(BleLinkEvent)> listener) {
    return linkEvents_.listen(std::move(listener));
}

bool QtBlePeripheral::isConnected() const {
    if (!controller_) return false;
    const auto s = controller_->state();
    // Discovering and discovered are still live links, so they count as connected.
    return s == QLowEnergyController::ConnectedState || s == QLowEnergyController::DiscoveringState ||
           s == QLowEnergyController::DiscoveredState;
}

void QtBlePeripheral::dropController() {
    if (!controller_) return;
    // The link-event connections are cut first, so the old controller can no longer emit connected
    // or disconnected into this object.
    QObject::disconnect(controller_.get(), nullptr, &context_, nullptr);
    // It may be in the middle of emitting a signal.
    controller_.release()->deleteLater();
    // Reset so the next controller starts as not linked.
    linked_ = false;
}

QCoro::Task<> QtBlePeripheral::connect(std::chrono::milliseconds timeout) {
    // An existing link is kept; no new controller is made.
    if (isConnected()) co_return;
    dropController();
    // createCentral returns a raw pointer; controller_ takes ownership.
    controller_.reset(QLowEnergyController::createCentral(info_));
    // A raw copy is kept so code after a co_await can tell whether controller_ has since been
    // replaced.
    QLowEnergyController* controller = controller_.get();
    QObject::connect(controller, &QLowEnergyController::connected, &context_, [this] {
        linked_ = true;
        linkEvents_.add(BleLinkEvent::connected);
    });
    QObject::connect(controller, &QLowEnergyController::disconnected, &context_, [this] {
        // exchange clears the flag and returns its old value. A failed attempt, which never saw
        // connected, emits nothing, and a second disconnected emits nothing more.
        if (!std::exchange(linked_, false)) return;
        linkEvents_.add(BleLinkEvent::disconnected);
    });

    Completion<> done;
    QtBleWait wait;
    // Separate from the link-event connection above; this one is scoped to wait and ends with the
    // call.
    wait.add(QObject::connect(controller, &QLowEnergyController::connected, [done]() mutable { done.resolve(); }));
    wait.add(QObject::connect(controller, &QLowEnergyController::errorOccurred,
                              [done, controller](QLowEnergyController::Error) mutable {
                                  done.fail(BleError(controller->errorString().toStdString()));
                              }));
    // Uses the caller's time-out, unlike the fixed GATT limits.
    wait.failAfter(timeout, done, "Connection timed out");
    controller->connectToDevice();
    try {
        co_await done;
    } catch (...) {
        // Only the controller still in use is told to disconnect. If a newer connect has already
        // replaced it, the old one was dropped then.
        if (controller_.get() == controller) controller->disconnectFromDevice();
        throw;
    }
}

QCoro::Task<> QtBlePeripheral::disconnect() {
    // The controller is kept; its disconnected signal reports the link event when a link existed.
    if (controller_) controller_->disconnectFromDevice();
    co_return;
}

QCoro::Task<std::vector<BleService>> QtBlePeripheral::discoverServices() {
    if (!isConnected()) throw BleError("Device not connected");
    // Kept so the service loop can detect a reconnect that replaced controller_.
    QLowEnergyController* controller = controller_.get();
    {
        Completion<> done;
        QtBleWait wait;
        wait.add(QObject::connect(controller, &QLowEnergyController::discoveryFinished,
                                  [done]() mutable { done.resolve(); }));
        wait.add(QObject::connect(controller, &QLowEnergyController::errorOccurred,
                                  [done, controller](QLowEnergyController::Error) mutable {
                                      done.fail(BleError(controller->errorString().toStdString()));
                                  }));
        // Losing the link during discovery fails the wait instead of waiting for the time-out.
        wait.add(QObject::connect(controller, &QLowEnergyController::disconnected,
                                  [done]() mutable { done.fail(BleError("Device disconnected")); }));
        wait.failAfter(kDiscoveryTimeout, done, "Service discovery timed out");
        // A controller that already finished discovery in an earlier call resolves at once,
        // without a second discovery request.
        if (controller->state() == QLowEnergyController::DiscoveredState)
            done.resolve();
        else
            controller->discoverServices();
        co_await done;
    }

    std::vector<BleService> services;
    for (const QBluetoothUuid& uuid : controller->services()) {
        // Checked on each pass, because the co_await below can let a reconnect swap the
        // controller.
        if (controller_.get() != controller) throw BleError("Device disconnected");
        // The deleter uses deleteLater, since the service may be in the middle of emitting; a null
        // service object is skipped below.
        std::shared_ptr<QLowEnergyService> service(controller->createServiceObject(uuid), [](QLowEnergyService* s) {
            if (s) s->deleteLater();
        });
        if (!service) continue;
        Completion<> details;
        QtBleWait wait;
        wait.add(QObject::connect(service.get(), &QLowEnergyService::stateChanged,
                                  [details](QLowEnergyService::ServiceState s) mutable {
                                      if (s == QLowEnergyService::RemoteServiceDiscovered) details.resolve();
                                  }));
        wait.add(QObject::connect(service.get(), &QLowEnergyService::errorOccurred,
                                  [details](QLowEnergyService::ServiceError) mutable {
                                      details.fail(BleError("Service details could not be read"));
                                  }));
        wait.failAfter(kServiceDetailsTimeout, details, "Service details timed out");
        service->discoverDetails();
        // Details may already be discovered from an earlier call, in which case no state change
        // would arrive.
        if (service->state() == QLowEnergyService::RemoteServiceDiscovered) details.resolve();
        try {
            co_await details;
        } catch (const BleError&) {
            continue;  // a service that cannot be read (for example a protected one) is left out
        }
        BleService out{uuid.toString(QUuid::WithoutBraces), {}};
        for (const auto& c : service->characteristics())
            out.characteristics.push_back(std::make_shared<QtBleCharacteristic>(service, c));
        services.push_back(std::move(out));
    }
    co_return services;
}

}  // namespace stocura::plugins
