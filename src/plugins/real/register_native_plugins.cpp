#include "register_native_plugins.h"

#include <QByteArray>
#include <QtGlobal>

#include "desktop_file_opener.h"
#include "desktop_link_opener.h"
#include "engine/plugin_registry.h"
#include "identity_bridges.h"
#include "json_preferences_store.h"
#include "keychain_secure_store.h"
#include "qt_ble_central.h"
#include "qt_save_file_dialog.h"
#include "sim/simulated_ble_central.h"
#include "system_standard_folders.h"
#include "system_time_zone.h"

namespace stocura::plugins {

namespace {

// STOCURA_SIMULATED_READER=1 puts a virtual reader in place of the Bluetooth
// adapter, for demonstrations and end-to-end runs without hardware.
std::shared_ptr<BleCentral> makeBleCentral() {
    if (qEnvironmentVariableIntValue("STOCURA_SIMULATED_READER") != 1) return std::make_shared<QtBleCentral>();
    auto central = std::make_shared<sim::SimulatedBleCentral>(std::make_shared<QtScheduler>());
    sim::VirtualVH88::Options options;
    options.advertisedName = QStringLiteral("VH88 Simulated");
    for (const char* epc : {"E28068940000501234567890", "E28068940000501234567891", "E28068940000501234567892",
                            "E28068940000501234567893", "E28068940000501234567894"})
        options.tags.append(QByteArray::fromHex(epc));
    central->addReader(options);
    return central;
}

}  // namespace

void registerNativePlugins(engine::PluginRegistry& registry) {
    registry.registrarFor(IdentityAuth::kPluginKey).publish(std::make_shared<IdentityAuthBridge>());
    registry.registrarFor(IdentityCore::kPluginKey).publish(std::make_shared<IdentityCoreBridge>());
    registry.registrarFor(SecureStore::kPluginKey).publish(std::make_shared<KeychainSecureStore>());
    registry.registrarFor(TimeZoneSource::kPluginKey).publish(std::make_shared<SystemTimeZone>());
    registry.registrarFor(PreferencesStore::kPluginKey).publish(std::make_shared<JsonPreferencesStore>());
    registry.registrarFor(BleCentral::kPluginKey).publish(makeBleCentral());
    registry.registrarFor(LinkOpener::kPluginKey).publish(std::make_shared<DesktopLinkOpener>());
    registry.registrarFor(StandardFolders::kPluginKey).publish(std::make_shared<SystemStandardFolders>());
    registry.registrarFor(FileOpener::kPluginKey).publish(std::make_shared<DesktopFileOpener>());
    registry.registrarFor(SaveFileDialog::kPluginKey).publish(std::make_shared<QtSaveFileDialog>());
}

}  // namespace stocura::plugins
