/*
 * Implements the BLE central on QtBluetooth. A discovery agent passes each found or updated device
 * to noteDevice, which keeps a list of scan results and publishes the whole list on every change.
 * handleFor keeps one shared peripheral object per upper-cased device id, so scans, deviceFromId
 * and connectedDevices all hand out the same handle for the same device. The local adapter object
 * and the discovery agent are both made on first use. Their signals are tied to context_, so the
 * destructor can cut them with one call before it stops a running scan.
 */
#include "real/qt_ble_central.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>

#include "real/qt_ble_peripheral.h"

namespace stocura::plugins {

namespace {
// Maps Qt's view of the adapter: an invalid local device means there is no adapter (unavailable),
// and any host mode other than powered-off counts as on.
BleAdapterState stateOf(const QBluetoothLocalDevice& local) {
    if (!local.isValid()) return BleAdapterState::unavailable;
    return local.hostMode() == QBluetoothLocalDevice::HostPoweredOff ? BleAdapterState::off : BleAdapterState::on;
}
}  // namespace

QtBleCentral::QtBleCentral() = default;

QtBleCentral::~QtBleCentral() {
    if (agent_) {
        // Cuts every agent-to-context_ connection first, so stopping a running scan cannot call
        // back into noteDevice while the central is being destroyed.
        QObject::disconnect(agent_.get(), nullptr, &context_, nullptr);
        if (agent_->isActive()) agent_->stop();
    }
}

QString QtBleCentral::idOf(const QBluetoothDeviceInfo& info) {
    // A null address means the platform hides it, so the UUID without braces is used. Callers
    // upper-case the result before using it as a map key.
    if (!info.address().isNull()) return info.address().toString();
    return info.deviceUuid().toString(QUuid::WithoutBraces);
}

// Made on first use: asking for the adapter talks to the system's Bluetooth
// service, which the program's start should not wait for.
QBluetoothLocalDevice& QtBleCentral::local() const {
    if (!local_) {
        local_ = std::make_unique<QBluetoothLocalDevice>();
        // The const_cast lets the const accessor wire the listener, which must add to the
        // non-const adapterEvents_ stream.
        auto* self = const_cast<QtBleCentral*>(this);
        QObject::connect(local_.get(), &QBluetoothLocalDevice::hostModeStateChanged, &self->context_,
                         [self](QBluetoothLocalDevice::HostMode) { self->adapterEvents_.add(stateOf(*self->local_)); });
    }
    return *local_;
}

BleAdapterState QtBleCentral::adapterState() const { return stateOf(local()); }

Subscription QtBleCentral::onAdapterState(std::function<void(BleAdapterState)> listener) {
    // Called only for its side effect: until local() has run, no hostModeStateChanged connection
    // exists and the listener would never hear a change.
    local();
    return adapterEvents_.listen(std::move(listener));
}

Subscription QtBleCentral::onScanResults(std::function<void(const std::vector<BleScanResult>&)> listener) {
    return scanResults_.listen(std::move(listener));
}

QCoro::Task<> QtBleCentral::startScan(std::chrono::milliseconds timeout) {
    // The agent and its two connections are made once; every later scan reuses them.
    if (!agent_) {
        agent_ = std::make_unique<QBluetoothDeviceDiscoveryAgent>();
        QObject::connect(agent_.get(), &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, &context_,
                         [this](const QBluetoothDeviceInfo& info) { noteDevice(info); });
        QObject::connect(agent_.get(), &QBluetoothDeviceDiscoveryAgent::deviceUpdated, &context_,
                         [this](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { noteDevice(info); });
    }
    // A scan that is already running is stopped, and the old results are dropped, so each scan's
    // list starts empty.
    if (agent_->isActive()) agent_->stop();
    results_.clear();
    // Qt takes int milliseconds, so the count is narrowed; for example, 10 s gives 10000.
    agent_->setLowEnergyDiscoveryTimeout(static_cast<int>(timeout.count()));
    // Without an adapter the agent reports its error inside start().
    agent_->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    // start() sets the agent's error at once when it cannot run, so this check turns that into a
    // BleError before the task completes.
    if (agent_->error() != QBluetoothDeviceDiscoveryAgent::NoError) throw BleError(agent_->errorString().toStdString());
    co_return;
}

QCoro::Task<> QtBleCentral::stopScan() {
    if (agent_ && agent_->isActive()) agent_->stop();
    co_return;
}

bool QtBleCentral::isScanning() const { return agent_ && agent_->isActive(); }

void QtBleCentral::noteDevice(const QBluetoothDeviceInfo& info) {
    // Classic-only devices are ignored; only low-energy ones become results.
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
    auto handle = handleFor(info);
    BleScanResult result{handle, info.name(), info.rssi()};
    // Compares handle pointers. Because handleFor returns the same object for the same id, a
    // device seen again replaces its entry instead of adding a second one.
    auto it = std::find_if(results_.begin(), results_.end(),
                           [&](const BleScanResult& r) { return r.device == result.device; });
    if (it != results_.end())
        *it = result;
    else
        results_.push_back(result);
    // Listeners get the full current list each time, not just the changed entry.
    scanResults_.add(results_);
}

std::shared_ptr<QtBlePeripheral> QtBleCentral::handleFor(const QBluetoothDeviceInfo& info) {
    // Upper-casing makes "aa:bb:…" and "AA:BB:…" the same key.
    const QString key = idOf(info).toUpper();
    // operator[] inserts an empty slot on first sight; the next lines fill it.
    auto& slot = peripherals_[key];
    if (!slot)
        slot = std::make_shared<QtBlePeripheral>(info);
    else
        slot->updateInfo(info);
    return slot;
}

QCoro::Task<std::vector<BleDeviceHandle>> QtBleCentral::systemConnectedDevices() {
    std::vector<BleDeviceHandle> devices;
    // With no adapter the answer is an empty list, not an error.
    if (!local().isValid()) co_return devices;
    for (const QBluetoothAddress& address : local().connectedDevices())
        devices.push_back(deviceFromId(address.toString()));
    co_return devices;
}

std::vector<BleDeviceHandle> QtBleCentral::connectedDevices() const {
    std::vector<BleDeviceHandle> devices;
    // Only peripherals this central has created are seen here; isConnected counts the connected,
    // discovering and discovered controller states.
    for (const auto& [id, p] : peripherals_)
        if (p->isConnected()) devices.push_back(p);
    return devices;
}

BleDeviceHandle QtBleCentral::deviceFromId(const QString& remoteId) {
    // Upper-cases the id to match the keys that handleFor stores.
    if (auto it = peripherals_.find(remoteId.toUpper()); it != peripherals_.end()) return it->second;
    // An id that parses as an address builds an address-based info; anything else is taken as a
    // device UUID, for platforms that hide addresses.
    const QBluetoothAddress address(remoteId);
    QBluetoothDeviceInfo info = !address.isNull() ? QBluetoothDeviceInfo(address, QString(), 0)
                                                  : QBluetoothDeviceInfo(QBluetoothUuid(remoteId), QString(), 0);
    // Marked as low energy because this info is built from an id alone, without a scan.
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    return handleFor(info);
}

}  // namespace stocura::plugins
