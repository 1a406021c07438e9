#pragma once

#include "engine/stocura_embedding.h"
#include "plugins/native_plugin_exports.h"
#include "plugins/plugin_keys.h"

namespace stocura::host {

struct NativePlugin {
    const char* key;
    StocuraPluginRegisterFunction registerWithRegistrar;
};

// The plug-ins in registration order, each with its key; the keys are the
// shared list both hosts register.
inline constexpr NativePlugin kNativePlugins[] = {
    {plugins::keys::kIdentityAuth, StocuraIdentityAuthPluginRegisterWithRegistrar},
    {plugins::keys::kIdentityCore, StocuraIdentityCorePluginRegisterWithRegistrar},
    {plugins::keys::kBleCentral, StocuraBleCentralPluginRegisterWithRegistrar},
    {plugins::keys::kSecureStorage, StocuraSecureStoragePluginRegisterWithRegistrar},
    {plugins::keys::kTimeZone, StocuraTimeZonePluginRegisterWithRegistrar},
    {plugins::keys::kLinkOpener, StocuraLinkOpenerPluginRegisterWithRegistrar},
    {plugins::keys::kPreferences, StocuraPreferencesPluginRegisterWithRegistrar},
    {plugins::keys::kStandardFolders, StocuraStandardFoldersPluginRegisterWithRegistrar},
    {plugins::keys::kFileOpener, StocuraFileOpenerPluginRegisterWithRegistrar},
    {plugins::keys::kImagePicker, StocuraImagePickerPluginRegisterWithRegistrar},
    {plugins::keys::kAudioPlayer, StocuraAudioPlayerPluginRegisterWithRegistrar},
    {plugins::keys::kSaveFileDialog, StocuraSaveFileDialogPluginRegisterWithRegistrar},
    {plugins::keys::kFilePicker, StocuraFilePickerPluginRegisterWithRegistrar},
};

// Gives each plug-in's registration function the engine's registrar for its key.
void RegisterNativePlugins(StocuraEngineRef engine);

}  // namespace stocura::host
