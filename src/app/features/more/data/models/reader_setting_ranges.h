#pragma once

#include <QString>

#include <optional>

namespace stocura {

// The reader's integer settings. Each has one range, used by the page's
// sliders, by the load of stored values and before every write and send.
enum class ReaderSetting {
    rfidPower,
    inventoryInterval,
    tidAddress,
    tidCount,
    userAddress,
    userCount,
    workingModule,
    keyboardDelay,
};

struct ReaderSettingRange {
    ReaderSetting setting;
    const char* name;  // as the user reads it in messages
    const char* key;   // preference key
    int min;
    int max;
    int step;  // of the page's slider

    bool contains(int value) const { return value >= min && value <= max; }
};

// The one table of ranges: the codec's (power, interval, length) and the
// page's own (start address, keyboard delay, module).
const ReaderSettingRange& rangeOf(ReaderSetting setting);

// "<setting> must be between a and b" when `value` lies outside its range.
std::optional<QString> rangeError(ReaderSetting setting, int value);

}  // namespace stocura
