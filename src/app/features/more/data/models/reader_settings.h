#pragma once

namespace stocura {

// Preference keys of the reader settings.
namespace ReaderSettingKeys {
inline constexpr const char* kFilterEnabled = "filter_enabled";
inline constexpr const char* kRfidPower = "rfid_power";
inline constexpr const char* kInventoryInterval = "inventory_interval";
inline constexpr const char* kTidEnabled = "tid_enabled";
inline constexpr const char* kTidAddress = "tid_address";
inline constexpr const char* kTidCount = "tid_count";
inline constexpr const char* kUserEnabled = "user_enabled";
inline constexpr const char* kUserAddress = "user_address";
inline constexpr const char* kUserCount = "user_count";
inline constexpr const char* kWorkingModule = "working_module";
inline constexpr const char* kKeyboardDelay = "keyboard_delay";
}  // namespace ReaderSettingKeys

// The eleven reader settings the settings page shows and stores. The default
// member values are the initial ones (also what an absent key reads as).
struct ReaderSettings {
    bool filterEnabled = false;
    int rfidPower = 20;          // dBm
    int inventoryInterval = 50;  // ms
    bool tidEnabled = false;
    int tidAddress = 0;  // words
    int tidCount = 6;    // words
    bool userEnabled = false;
    int userAddress = 0;
    int userCount = 6;
    int workingModule = 0;   // 0 RFID, 1 barcode
    int keyboardDelay = 10;  // ms

    static ReaderSettings initial() { return {}; }
    // What the reader holds after its factory reset (the USER length is 4).
    static ReaderSettings factoryReset() {
        ReaderSettings s;
        s.filterEnabled = true;
        s.rfidPower = 26;
        s.inventoryInterval = 5;
        s.userCount = 4;
        return s;
    }

    bool operator==(const ReaderSettings&) const = default;
};

// The memory areas a TID/USER command addresses.
enum class MemoryArea { tid = 0, user = 1 };

}  // namespace stocura
