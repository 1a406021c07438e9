/*
 * Creates one instance of each platform service and publishes it to the engine's plugin registry
 * through the registrar of its interface's key, thirteen keys in all. Every instance is
 * constructed here, at registration. The BLE central and the sound player put off their Bluetooth
 * and audio setup until first use, so registering them does not wait on those system services.
 */
#include "register_native_plugins.h"

#include "desktop_file_opener.h"
#include "desktop_image_picker.h"
#include "desktop_link_opener.h"
#include "engine/plugin_registry.h"
#include "identity_bridges.h"
#include "json_preferences_store.h"
#include "keychain_secure_store.h"
#include "qt_ble_central.h"
#include "qt_file_picker.h"
#include "qt_save_file_dialog.h"
#include "sound_effect_player.h"
#include "system_standard_folders.h"
#include "system_time_zone.h"

namespace stocura::plugins {

void registerNativePlugins(engine::PluginRegistry& registry) {
    // In the order of the shared key list (plugins/plugin_keys.h).
    registry.registrarFor(IdentityAuth::kPluginKey).publish(std::make_shared<IdentityAuthBridge>());
    registry.registrarFor(IdentityCore::kPluginKey).publish(std::make_shared<IdentityCoreBridge>());
    // The constructor touches no Bluetooth API; the adapter and scanner are made on first use.
    registry.registrarFor(BleCentral::kPluginKey).publish(std::make_shared<QtBleCentral>());
    registry.registrarFor(SecureStore::kPluginKey).publish(std::make_shared<KeychainSecureStore>());
    registry.registrarFor(TimeZoneSource::kPluginKey).publish(std::make_shared<SystemTimeZone>());
    registry.registrarFor(LinkOpener::kPluginKey).publish(std::make_shared<DesktopLinkOpener>());
    registry.registrarFor(PreferencesStore::kPluginKey).publish(std::make_shared<JsonPreferencesStore>());
    registry.registrarFor(StandardFolders::kPluginKey).publish(std::make_shared<SystemStandardFolders>());
    registry.registrarFor(FileOpener::kPluginKey).publish(std::make_shared<DesktopFileOpener>());
    registry.registrarFor(ImagePicker::kPluginKey).publish(std::make_shared<DesktopImagePicker>());
    registry.registrarFor(AudioPlayer::kPluginKey).publish(std::make_shared<SoundEffectPlayer>());
    registry.registrarFor(SaveFileDialog::kPluginKey).publish(std::make_shared<QtSaveFileDialog>());
    registry.registrarFor(FilePicker::kPluginKey).publish(std::make_shared<QtFilePicker>());
}

}  // namespace stocura::plugins
