#pragma once

// The whole reader path as the program runs it: a simulated reader behind the
// BLE central interface -> DeviceConnectionNotifier (the real link) -> the
// reader channel over it -> RealAuditScanNotifier, on a manual clock, with
// diagnostics silenced as in the running program.
#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "core/service/plugins_provider.h"
#include "engine/plugin_registry.h"
#include "features/audit/provider/scan/real_audit_scan_notifier.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "log/log.h"
#include "sim/simulated_ble_central.h"
#include "sim/virtual_vh88.h"

namespace stocura::bench {

class ReaderLinkSetup {
public:
    ReaderLinkSetup() {
        using namespace std::chrono_literals;
        silenceDiagnostics();
        auto registry = std::make_shared<engine::PluginRegistry>();
        registry->set<plugins::BleCentral>(central);
        container.overrideWithValue(pluginsProvider, registry);
        container.overrideWithValue<Scheduler>(schedulerProvider, clock);
        link = container.read(deviceConnectionProvider);
        link->connectToDevice(BleDevice{reader->remoteId(), QStringLiteral("VH88 Reader"), reader});
        clock->advance(110ms);
        clock->advance(1s);  // the link's first settings
        if (link->state().connectionStatus != ConnectionStatus::connected)
            throw std::runtime_error("the simulated reader did not connect");
    }
    ~ReaderLinkSetup() {
        engine.reset();
        link->dispose();
    }

    // A new engine whose countdown has run: the reader's inventory is on.
    RealAuditScanNotifier& scanningEngine(const QStringList& expected) {
        using namespace std::chrono_literals;
        engine.reset();
        clock->advance(20ms);
        engine = std::make_shared<RealAuditScanNotifier>(container);
        engine->setExpectedRfids(expected);
        clock->advance(3s);
        clock->advance(10ms);  // the start write is confirmed
        if (engine->state().status != AuditScanStatus::scanning || !reader->inventoryRunning())
            throw std::runtime_error("the scan did not start");
        return *engine;
    }

    // The reader sends these bytes as notifications of the given sizes.
    template <class Sizes>
    void send(const QByteArray& stream, const Sizes& sizes) {
        const char* next = stream.constData();
        for (const auto size : sizes) {
            reader->injectNotification(QByteArray::fromRawData(next, qsizetype(size)));
            next += size;
        }
    }

    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<sim::SimulatedBleCentral> central = std::make_shared<sim::SimulatedBleCentral>(clock);
    std::shared_ptr<sim::VirtualVH88> reader = central->addReader();
    ProviderContainer container;
    std::shared_ptr<DeviceConnectionNotifier> link;
    std::shared_ptr<RealAuditScanNotifier> engine;
};

}  // namespace stocura::bench
