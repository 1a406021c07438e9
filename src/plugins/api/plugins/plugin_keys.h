#pragma once

// Registration keys of the native plug-ins. Both hosts register exactly this
// list (the Linux host from its real implementations, the Windows host from
// the plug-in libraries beside the executable), so a service cannot be left
// out on one of them. Plain C++ without dependencies: the Windows host has no
// Qt. Order: the order in which the Windows host registers them.
namespace stocura::plugins::keys {

inline constexpr const char kIdentityAuth[] = "identity_auth";
inline constexpr const char kIdentityCore[] = "identity_core";
inline constexpr const char kBleCentral[] = "ble_central";
inline constexpr const char kSecureStorage[] = "secure_storage";
inline constexpr const char kTimeZone[] = "time_zone";
inline constexpr const char kLinkOpener[] = "url_launcher";
inline constexpr const char kPreferences[] = "shared_preferences";
inline constexpr const char kStandardFolders[] = "path_provider";
inline constexpr const char kFileOpener[] = "open_file";
inline constexpr const char kImagePicker[] = "image_picker";
inline constexpr const char kAudioPlayer[] = "audio_player";
inline constexpr const char kSaveFileDialog[] = "save_file_dialog";
inline constexpr const char kFilePicker[] = "file_picker";

inline constexpr const char* kNativePluginKeys[] = {
    kIdentityAuth,    kIdentityCore, kBleCentral,  kSecureStorage, kTimeZone,       kLinkOpener, kPreferences,
    kStandardFolders, kFileOpener,   kImagePicker, kAudioPlayer,   kSaveFileDialog, kFilePicker,
};

}  // namespace stocura::plugins::keys
