#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "plugins/ble_central.h"
#include "sim/virtual_vh88.h"
#include "state/event_stream.h"
#include "time/scheduler.h"

namespace stocura::sim {

// A BLE central whose only devices are virtual VH88 readers. All of its
// timing runs on the given scheduler, so tests drive it with a manual clock.
class SimulatedBleCentral final : public plugins::BleCentral {
public:
    explicit SimulatedBleCentral(std::shared_ptr<Scheduler> scheduler);
    ~SimulatedBleCentral() override;

    // Adds a reader that advertises from now on.
    std::shared_ptr<VirtualVH88> addReader(VirtualVH88::Options options = {});
    std::shared_ptr<VirtualVH88> reader(const QString& id) const;

    // Scripting.
    void setAdapterState(plugins::BleAdapterState state);
    // Every advertising reader is seen again at this interval while scanning.
    void setAdvertisingInterval(Millis interval) { advertisingInterval_ = interval; }
    void setSystemQueryFails(bool fails) { systemQueryFails_ = fails; }

    // Observation.
    int scanCount() const { return scanCount_; }
    std::size_t scanListenerCount() const { return scanResults_.listenerCount(); }
    std::size_t pendingWork() const;

    // BleCentral
    plugins::BleAdapterState adapterState() const override { return adapterState_; }
    Subscription onAdapterState(std::function<void(plugins::BleAdapterState)> listener) override;
    Subscription onScanResults(std::function<void(const std::vector<plugins::BleScanResult>&)> listener) override;
    QCoro::Task<> startScan(std::chrono::milliseconds timeout) override;
    QCoro::Task<> stopScan() override;
    bool isScanning() const override { return scanning_; }
    QCoro::Task<std::vector<plugins::BleDeviceHandle>> systemConnectedDevices() override;
    std::vector<plugins::BleDeviceHandle> connectedDevices() const override;
    plugins::BleDeviceHandle deviceFromId(const QString& remoteId) override;

private:
    void sightAll();
    void endScan();

    std::shared_ptr<Scheduler> scheduler_;
    std::vector<std::shared_ptr<VirtualVH88>> readers_;
    plugins::BleAdapterState adapterState_ = plugins::BleAdapterState::on;
    EventStream<plugins::BleAdapterState> adapterEvents_;
    EventStream<std::vector<plugins::BleScanResult>> scanResults_;
    std::vector<plugins::BleScanResult> results_;
    bool scanning_ = false;
    bool systemQueryFails_ = false;
    Millis advertisingInterval_{1000};
    TimerHandle sightings_;
    TimerHandle scanTimeout_;
    int scanCount_ = 0;
};

}  // namespace stocura::sim
