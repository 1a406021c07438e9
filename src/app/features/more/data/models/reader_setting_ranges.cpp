/*
 * Holds the single table of reader integer ranges and answers two questions from it. rangeOf finds
 * a setting's name, preference key, bounds and slider step. rangeError turns a value outside those
 * bounds into a message the user can read.
 */
#include "features/more/data/models/reader_setting_ranges.h"

#include <array>

#include "features/more/data/models/reader_settings.h"

namespace stocura {

namespace {

using namespace ReaderSettingKeys;

// rangeOf indexes this array by the enum's numeric value, so the rows must keep the declaration
// order of ReaderSetting, one row per enumerator. Adding a setting means adding both the
// enumerator and its row at the same position, and growing the size of 8.
constexpr std::array<ReaderSettingRange, 8> kRanges{{
    {ReaderSetting::rfidPower, "RFID Power", kRfidPower, 0, 33, 1},
    {ReaderSetting::inventoryInterval, "Inventory Interval", kInventoryInterval, 0, 255, 5},
    {ReaderSetting::tidAddress, "TID Start Address", kTidAddress, 0, 16, 1},
    {ReaderSetting::tidCount, "TID Read Length", kTidCount, 1, 8, 1},
    {ReaderSetting::userAddress, "USER Start Address", kUserAddress, 0, 16, 1},
    {ReaderSetting::userCount, "USER Read Length", kUserCount, 1, 8, 1},
    {ReaderSetting::workingModule, "Working Module", kWorkingModule, 0, 1, 1},
    {ReaderSetting::keyboardDelay, "Bluetooth Keyboard Delay", kKeyboardDelay, 10, 255, 5},
}};

}  // namespace

// This is a direct array index with no lookup, which is why the table order matters.
const ReaderSettingRange& rangeOf(ReaderSetting setting) { return kRanges[static_cast<std::size_t>(setting)]; }

// The bounds are inclusive. rfidPower 33 passes, while 40 gives "RFID Power must be between 0 and
// 33" and keyboardDelay 5 gives "Bluetooth Keyboard Delay must be between 10 and 255".
std::optional<QString> rangeError(ReaderSetting setting, int value) {
    const ReaderSettingRange& r = rangeOf(setting);
    if (r.contains(value)) return std::nullopt;
    return QStringLiteral("%1 must be between %2 and %3").arg(QString::fromLatin1(r.name)).arg(r.min).arg(r.max);
}

}  // namespace stocura
