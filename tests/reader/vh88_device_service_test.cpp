/*
 * Tests the VH88 frame codec. Each command builder must yield an exact frame or throw
 * std::invalid_argument with an exact text, and every built frame must sum to zero modulo 256.
 * parseResponse and parseVersionResponse must read one reply frame, logging a checksum mismatch
 * where one is expected. Cases are table-driven and named after their name field through PrintTo
 * and the naming lambda.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <stdexcept>

#include "core/service/vh88_device_service.h"
#include "support/log_capture.h"

namespace stocura {
namespace {

using Service = VH88DeviceService;

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the expected
// strings only group bytes.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

struct BuildCase {
    const char* name;
    std::function<QByteArray()> build;
    const char* expectedHex;    // nullptr when the builder must throw
    const char* expectedError;  // the invalid-argument text
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class FrameBuilding : public ::testing::TestWithParam<BuildCase> {};

// Both sides go through toHex(' '), so a mismatch prints readable bytes.
TEST_P(FrameBuilding, BuildsTheFrameOrRejectsTheArgument) {
    const auto& c = GetParam();
    if (c.expectedHex) {
        EXPECT_EQ(c.build().toHex(' '), hex(c.expectedHex).toHex(' '));
    } else {
        // The builder runs inside try, so a throw is checked for its type and exact message;
        // returning normally fails the case.
        try {
            c.build();
            FAIL() << "no error raised";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.expectedError);
        }
    }
}

const QDateTime kTime(QDate(2025, 6, 30), QTime(14, 5, 9));

// Frames are 0x40, then a length counting the command, payload and checksum, then those bytes. The
// checksum brings the byte sum to 0 modulo 256. For example, 0x40 + 0x02 + 0x18 = 0x5A, and 0x100
// - 0x5A = 0xA6. Payload values keep their low 8 bits, so 0x1F4 becomes F4. Power accepts 0 to 33
// and the interval accepts 0 to 255, both inclusive. setTidUserParamCommand takes start, area,
// count, enable but writes area, enable, start, count, and it rejects a bad area before a bad
// count. 2025-06-30 14:05:09 becomes 19 06 1E 0E 05 09.
INSTANTIATE_TEST_SUITE_P(
    Codec, FrameBuilding,
    ::testing::Values(
        BuildCase{"PacketWithoutPayload", [] { return Service::buildCommandPacket(0x18); }, "400218A6", nullptr},
        BuildCase{"PacketWithPayload",
                  [] {
                      // Four payload bytes give length 6. The bytes before the checksum sum to
                      // 0x62, so the checksum is 0x9E.
                      return Service::buildCommandPacket(0x15, {1, 0, 0, 6});
                  },
                  "40061501000006 9E", nullptr},
        BuildCase{"PacketStoresLowBits", [] { return Service::buildCommandPacket(0x0A, {0x1F4}); }, "40030AF4BF",
                  nullptr},
        BuildCase{"Version", [] { return Service::getRfidVersionCommand(); }, "400218A6", nullptr},
        BuildCase{"WorkingParams", [] { return Service::getWorkingParamsCommand(); }, "400206B8", nullptr},
        BuildCase{"Power26", [] { return Service::setPowerCommand(26); }, "4003041A9F", nullptr},
        BuildCase{"Power0", [] { return Service::setPowerCommand(0); }, "400304 00B9", nullptr},
        BuildCase{"Power33", [] { return Service::setPowerCommand(33); }, "4003042198", nullptr},
        BuildCase{"Power34", [] { return Service::setPowerCommand(34); }, nullptr, "Power must be between 0 and 33"},
        BuildCase{"PowerNegative", [] { return Service::setPowerCommand(-1); }, nullptr,
                  "Power must be between 0 and 33"},
        BuildCase{"FilterOn", [] { return Service::setFilterCommand(true); }, "40030201BA", nullptr},
        BuildCase{"FilterOff", [] { return Service::setFilterCommand(false); }, "40030200BB", nullptr},
        BuildCase{"GetFilter", [] { return Service::getFilterCommand(); }, "400203BB", nullptr},
        BuildCase{"RestoreFactory", [] { return Service::restoreFactoryCommand(); }, "40020DB1", nullptr},
        BuildCase{"SetTime", [] { return Service::setTimeCommand(kTime); }, "4008111906 1E0E0509 4E", nullptr},
        BuildCase{"GetTime", [] { return Service::getTimeCommand(); }, "400212AC", nullptr},
        BuildCase{"Interval0", [] { return Service::setInventoryIntervalCommand(0); }, "40031300AA", nullptr},
        BuildCase{"Interval255", [] { return Service::setInventoryIntervalCommand(255); }, "40031 3FFAB", nullptr},
        BuildCase{"Interval256", [] { return Service::setInventoryIntervalCommand(256); }, nullptr,
                  "Interval must be between 0 and 255"},
        BuildCase{"IntervalNegative", [] { return Service::setInventoryIntervalCommand(-1); }, nullptr,
                  "Interval must be between 0 and 255"},
        BuildCase{"GetInterval", [] { return Service::getInventoryIntervalCommand(); }, "400214AA", nullptr},
        BuildCase{"TidOff", [] { return Service::setTidUserParamCommand(0, 0, 6, false); }, "400615000000069F",
                  nullptr},
        BuildCase{"UserOff", [] { return Service::setTidUserParamCommand(0, 1, 6, false); }, "400615010000069E",
                  nullptr},
        BuildCase{"TidStartAddressLowBits", [] { return Service::setTidUserParamCommand(300, 0, 1, true); },
                  "40061500012C01 77", nullptr},
        BuildCase{"AreaTestedBeforeCount", [] { return Service::setTidUserParamCommand(0, 2, 0, true); }, nullptr,
                  "Area must be 0 (TID) or 1 (USER)"},
        BuildCase{"CountAboveEight", [] { return Service::setTidUserParamCommand(0, 1, 9, true); }, nullptr,
                  "Count must be between 1 and 8"},
        BuildCase{"CountZero", [] { return Service::setTidUserParamCommand(0, 0, 0, true); }, nullptr,
                  "Count must be between 1 and 8"},
        BuildCase{"GetTidParam", [] { return Service::getTidUserParamCommand(1); }, "40031601A6", nullptr},
        BuildCase{"GetParamBadArea", [] { return Service::getTidUserParamCommand(-1); }, nullptr,
                  "Area must be 0 (TID) or 1 (USER)"},
        BuildCase{"SwitchToScanCode", [] { return Service::switchToScanCodeCommand(); }, "40021DA1", nullptr},
        BuildCase{"SwitchToRfid", [] { return Service::switchToRfidCommand(); }, "40022D91", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Steps cmd by 7 from 0 to 252 with payload {cmd, 255 - cmd, 0x80}. The whole frame, checksum
// included, must sum to 0 modulo 256, and an empty input checksums to 0.
TEST(FrameChecksum, EveryBuiltFrameSumsToZero) {
    for (int cmd = 0; cmd < 256; cmd += 7) {
        const QByteArray f = Service::buildCommandPacket(cmd, {cmd, 255 - cmd, 0x80});
        unsigned sum = 0;
        for (char b : f) sum += static_cast<quint8>(b);
        EXPECT_EQ(sum % 256, 0u) << cmd;
    }
    EXPECT_EQ(Service::calculateChecksum({0x40, 0x02, 0x18}), 0xA6);
    EXPECT_EQ(Service::calculateChecksum({}), 0);
    EXPECT_EQ(Service::calculateChecksum({0x100, 0x200}), 0);  // low 8 bits only
}

// One reply input with its expected parse, its version string and the text that a logged line must
// contain.
struct ParseCase {
    const char* name;
    const char* inputHex;
    std::optional<VH88Response> response;
    std::optional<QString> version;
    const char* diagnostic;  // expected checksum line, or nullptr for none
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ReplyParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ReplyParsing, ReadsOneFrame) {
    const auto& c = GetParam();
    // Lives for the whole case, so diagnostics from both parse calls are captured.
    testing::LogCapture log;
    const QByteArray input = hex(c.inputHex);
    const auto response = Service::parseResponse(input);
    ASSERT_EQ(response.has_value(), c.response.has_value());
    if (response) {
        EXPECT_EQ(response->success, c.response->success);
        EXPECT_EQ(response->command, c.response->command);
        EXPECT_EQ(response->data.toHex(), c.response->data.toHex());
        EXPECT_EQ(response->bootCode, c.response->bootCode);
    }
    EXPECT_EQ(Service::parseVersionResponse(input), c.version);
    // Cases without an expected line must log no checksum mismatch at all.
    if (c.diagnostic)
        EXPECT_TRUE(log.contains(c.diagnostic)) << log.lines().join('\n').toStdString();
    else
        EXPECT_FALSE(log.contains("Checksum mismatch")) << log.lines().join('\n').toStdString();
}

// Field order is success, command, data, bootCode.
VH88Response reply(bool ok, int cmd, const char* data, int head) { return {ok, cmd, hex(data), head}; }

// A reply is a head byte (F0 when successful, F4 when failed), a length counting command, data and
// checksum, then those bytes. For example, F0 04 18 01 02 sums to 0x10F, so the checksum is F1.
// The version takes the first two data bytes in decimal, so 0A 14 FF gives 10.20. It comes only
// from a successful 0x18 reply with data. Short input, truncated input and a length past the end
// yield nothing and log nothing. Bytes after the first frame are ignored, a zero length reaches
// the checksum check, and mismatches are logged in decimal.
INSTANTIATE_TEST_SUITE_P(
    Codec, ReplyParsing,
    ::testing::Values(ParseCase{"Empty", "", std::nullopt, std::nullopt, nullptr},
                      ParseCase{"ThreeBytes", "F00418", std::nullopt, std::nullopt, nullptr},
                      ParseCase{"CutOff", "F004180102", std::nullopt, std::nullopt, nullptr},
                      ParseCase{"Version", "F004180102F1", reply(true, 0x18, "0102", 0xF0), QString("1.2"), nullptr},
                      ParseCase{"VersionWithMoreData", "F005180A14FF D6", reply(true, 0x18, "0A14FF", 0xF0),
                                QString("10.20"), nullptr},
                      ParseCase{"BadChecksum", "F004180102F2", std::nullopt, std::nullopt,
                                "Checksum mismatch: expected 241, got 242"},
                      ParseCase{"ErrorReply", "F40418010 2ED", reply(false, 0x18, "0102", 0xF4), std::nullopt, nullptr},
                      ParseCase{"InventoryError", "F404E1050022", reply(false, 0xE1, "0500", 0xF4), std::nullopt,
                                nullptr},
                      ParseCase{"NoData", "F00218F6", reply(true, 0x18, "", 0xF0), std::nullopt, nullptr},
                      ParseCase{"OtherCommand", "F0030200 0B", reply(true, 0x02, "00", 0xF0), std::nullopt, nullptr},
                      ParseCase{"TwoFramesTakesFirst", "F004180102F1F00418030 4EC", reply(true, 0x18, "0102", 0xF0),
                                QString("1.2"), nullptr},
                      ParseCase{"LengthZero", "F0001 0FF", std::nullopt, std::nullopt, "Checksum mismatch"},
                      ParseCase{"LengthByteTooLong", "F0FF18010203", std::nullopt, std::nullopt, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stocura
