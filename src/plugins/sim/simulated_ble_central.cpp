/*
 * Fakes a BLE central over a list of virtual readers, with all timing on the shared scheduler.
 * startScan arms two timers: a first sighting round after 100 ms that then repeats at the
 * advertising interval, and a time-out that ends the scan. Each round reports the accumulated list
 * of readers that are advertising and not connected. The connected-device lists are derived from
 * each reader's link and vanish state. Switching the adapter away from on ends a running scan
 * before listeners hear the new state.
 */
#include "sim/simulated_ble_central.h"

namespace stocura::sim {

using plugins::BleAdapterState;
using plugins::BleDeviceHandle;
using plugins::BleError;

SimulatedBleCentral::SimulatedBleCentral(std::shared_ptr<Scheduler> scheduler) : scheduler_(std::move(scheduler)) {}

SimulatedBleCentral::~SimulatedBleCentral() = default;

// Readers are only ever added, never removed, so handles given out stay valid for the central's
// lifetime.
std::shared_ptr<VirtualVH88> SimulatedBleCentral::addReader(VirtualVH88::Options options) {
    auto reader = std::make_shared<VirtualVH88>(std::move(options), scheduler_);
    readers_.push_back(reader);
    return reader;
}

// Ids that differ only in letter case match. If two readers share an id, the first one added wins.
std::shared_ptr<VirtualVH88> SimulatedBleCentral::reader(const QString& id) const {
    for (const auto& r : readers_)
        if (r->remoteId().compare(id, Qt::CaseInsensitive) == 0) return r;
    return nullptr;
}

// The event is emitted even when the state is unchanged, so every call reaches listeners.
void SimulatedBleCentral::setAdapterState(BleAdapterState state) {
    adapterState_ = state;
    if (state != BleAdapterState::on && scanning_) endScan();
    adapterEvents_.add(state);
}

Subscription SimulatedBleCentral::onAdapterState(std::function<void(BleAdapterState)> listener) {
    return adapterEvents_.listen(std::move(listener));
}

Subscription SimulatedBleCentral::onScanResults(
    std::function<void(const std::vector<plugins::BleScanResult>&)> listener) {
    return scanResults_.listen(std::move(listener));
}

// Throws before counting, so scanCount counts only scans that actually started. results_ is
// cleared, so each scan reports only what it sees itself.
QCoro::Task<> SimulatedBleCentral::startScan(std::chrono::milliseconds timeout) {
    if (adapterState_ != BleAdapterState::on) throw BleError("Bluetooth adapter is not available");
    ++scanCount_;
    scanning_ = true;
    results_.clear();
    // First sightings shortly after the start, then one round per interval.
    sightings_ = scheduler_->after(Millis(100), [this] {
        sightAll();
        sightings_ = scheduler_->every(advertisingInterval_, [this] { sightAll(); });
    });
    // For example, a 3000 ms time-out gives rounds at 100, 1100 and 2100 ms, and the scan ends
    // before the one due at 3100 ms.
    scanTimeout_ = scheduler_->after(timeout, [this] { endScan(); });
    co_return;
}

// Entries are matched by device, so a reader seen again updates its entry in place, for example
// after a rename, instead of being added twice. Readers that stop advertising or get connected
// keep their last entry but are no longer refreshed. A round in which no reader qualifies emits
// nothing. Otherwise the whole list is sent, not just the readers seen this round.
void SimulatedBleCentral::sightAll() {
    bool any = false;
    for (const auto& r : readers_) {
        if (!r->advertising() || r->isConnected()) continue;
        any = true;
        plugins::BleScanResult result{r, r->options().advertisedName, -60};
        auto it = std::find_if(results_.begin(), results_.end(),
                               [&](const plugins::BleScanResult& x) { return x.device == result.device; });
        if (it != results_.end())
            *it = result;
        else
            results_.push_back(result);
    }
    if (any) scanResults_.add(results_);
}

// Cancels both timers whichever one ended the scan. The accumulated results are kept until the
// next start.
void SimulatedBleCentral::endScan() {
    scanning_ = false;
    sightings_.cancel();
    scanTimeout_.cancel();
}

QCoro::Task<> SimulatedBleCentral::stopScan() {
    endScan();
    co_return;
}

// Lists readers that are linked and not vanished. The scripted failure is checked first and throws
// before any reader is looked at.
QCoro::Task<std::vector<BleDeviceHandle>> SimulatedBleCentral::systemConnectedDevices() {
    if (systemQueryFails_) throw BleError("System device query failed");
    std::vector<BleDeviceHandle> devices;
    for (const auto& r : readers_)
        if (r->systemConnected()) devices.push_back(r);
    co_return devices;
}

// Requires both isConnected and systemConnected, so a vanished reader is left out even though its
// link flag is still set.
std::vector<BleDeviceHandle> SimulatedBleCentral::connectedDevices() const {
    std::vector<BleDeviceHandle> devices;
    for (const auto& r : readers_)
        if (r->isConnected() && r->systemConnected()) devices.push_back(r);
    return devices;
}

// An id already known returns that reader. Otherwise a reader is created and added to readers_, so
// later lookups with the same id return the same object.
BleDeviceHandle SimulatedBleCentral::deviceFromId(const QString& remoteId) {
    if (auto r = reader(remoteId)) return r;
    // An unknown device: it never answers, so a connect to it times out.
    VirtualVH88::Options options;
    options.id = remoteId;
    options.advertisedName.clear();
    // It never advertises, so scans never show it, and it has no connect timer. Only the caller's
    // time-out ends a connect to it.
    auto ghost = addReader(options);
    ghost->setAdvertising(false);
    ghost->setConnectBehaviour(VirtualVH88::ConnectBehaviour::hang);
    return ghost;
}

// Active central timers plus each reader's own count. Zero means nothing that this count tracks is
// still scheduled.
std::size_t SimulatedBleCentral::pendingWork() const {
    std::size_t n = sightings_.active() + scanTimeout_.active();
    for (const auto& r : readers_) n += r->pendingWork();
    return n;
}

}  // namespace stocura::sim
