/*
 * Builds a simulated central on the Qt scheduler and adds one reader whose tags come from
 * kSimulatedReaderTags. It then publishes that central under the BLE central plugin key, where the
 * Bluetooth adapter would otherwise be.
 */
#include "sim/register_simulated_reader.h"

#include <QByteArray>

#include "engine/plugin_registry.h"
#include "sim/simulated_ble_central.h"
#include "sim/simulated_reader_tags.h"
#include "time/scheduler.h"

namespace stocura::sim {

void registerSimulatedReader(engine::PluginRegistry& registry) {
    auto central = std::make_shared<SimulatedBleCentral>(std::make_shared<QtScheduler>());
    VirtualVH88::Options options;
    options.advertisedName = QStringLiteral("VH88 Simulated");
    // Each hex string becomes one tag's raw EPC bytes, in the listed order.
    for (const char* epc : kSimulatedReaderTags) options.tags.append(QByteArray::fromHex(epc));
    central->addReader(options);
    registry.registrarFor(plugins::BleCentral::kPluginKey).publish(central);
}

}  // namespace stocura::sim
