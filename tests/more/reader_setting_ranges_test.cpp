/*
 * Tests the range checks for reader settings. rangeError returns the setting's message for a value
 * one outside either bound and nothing at the bounds, and checkFrameValues throws
 * std::invalid_argument with that message when a value carried in the frame sent for a control is
 * out of range.
 */
#include <gtest/gtest.h>

#include "features/more/data/models/reader_setting_ranges.h"
#include "features/more/provider/reader_settings_service.h"
#include "support/qt_printers.h"

namespace stocura::testing {
namespace {

// Each setting is probed at min-1, min, max and max+1. For rfidPower, -1 and 34 give "RFID Power
// must be between 0 and 33", while 0 and 33 give no error; both sides share one message.
TEST(ReaderSettingRanges, BothBoundsOfEverySetting) {
    struct Case {
        ReaderSetting setting;
        int min;
        int max;
        const char* message;
    };
    const Case cases[] = {
        {ReaderSetting::rfidPower, 0, 33, "RFID Power must be between 0 and 33"},
        {ReaderSetting::inventoryInterval, 0, 255, "Inventory Interval must be between 0 and 255"},
        {ReaderSetting::tidAddress, 0, 16, "TID Start Address must be between 0 and 16"},
        {ReaderSetting::tidCount, 1, 8, "TID Read Length must be between 1 and 8"},
        {ReaderSetting::userAddress, 0, 16, "USER Start Address must be between 0 and 16"},
        {ReaderSetting::userCount, 1, 8, "USER Read Length must be between 1 and 8"},
        {ReaderSetting::workingModule, 0, 1, "Working Module must be between 0 and 1"},
        {ReaderSetting::keyboardDelay, 10, 255, "Bluetooth Keyboard Delay must be between 10 and 255"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rangeError(c.setting, c.min - 1), QString::fromLatin1(c.message)) << c.message;
        EXPECT_EQ(rangeError(c.setting, c.min), std::nullopt) << c.message;
        EXPECT_EQ(rangeError(c.setting, c.max), std::nullopt) << c.message;
        EXPECT_EQ(rangeError(c.setting, c.max + 1), QString::fromLatin1(c.message)) << c.message;
    }
}

// A TID or USER frame carries the area's other values along: each is checked.
TEST(ReaderSettingRanges, EveryValueOfAFrameIsChecked) {
    ReaderSettings values;
    values.tidCount = 0;
    try {
        // A tidEnabled frame carries the TID read length too, so a count of 0 fails it even though
        // the control is only the enable switch.
        ReaderSettingsService::checkFrameValues(ReaderSettingControl::tidEnabled, values);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "TID Read Length must be between 1 and 8");
    }
    // A USER frame does not carry TID values, so the out-of-range tidCount is ignored.
    EXPECT_NO_THROW(ReaderSettingsService::checkFrameValues(ReaderSettingControl::userEnabled, values));
    // 300 lies above the USER start address maximum of 16, and the userCount frame carries that
    // address along, so it throws.
    values.userAddress = 300;
    EXPECT_THROW(ReaderSettingsService::checkFrameValues(ReaderSettingControl::userCount, values),
                 std::invalid_argument);
    values = {};
    values.keyboardDelay = 5;
    EXPECT_THROW(ReaderSettingsService::checkFrameValues(ReaderSettingControl::keyboardDelay, values),
                 std::invalid_argument);
    // A keyboard delay of 5 is below its minimum of 10 but is not part of the rfidPower frame, and
    // the default values pass.
    EXPECT_NO_THROW(ReaderSettingsService::checkFrameValues(ReaderSettingControl::rfidPower, values));
}

}  // namespace
}  // namespace stocura::testing
