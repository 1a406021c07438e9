/*
 * Tests RfidRoleSelection on GATT layouts written as compact tables. Each S lists a service and
 * its C entries, and build turns each C into a StubCharacteristic whose flags come from P. select
 * must then pick the service, notify and write characteristics and the score that each case
 * expects. Chosen UUIDs are compared after normalizeUuid, so letter case in a layout does not
 * matter. Further tests pin the UUID helpers and the one-line-per-service dump.
 */
#include <gtest/gtest.h>

#include "features/device_page/provider/rfid_role_selection.h"

namespace stocura {
namespace {

using plugins::BleCharacteristicProperties;

// A characteristic that only has a UUID and properties.
class StubCharacteristic final : public plugins::BleCharacteristic {
public:
    // Only the UUID and the properties carry data; the notify and write calls finish at once, and
    // onValueReceived returns an empty Subscription.
    StubCharacteristic(QString uuid, BleCharacteristicProperties p) : uuid_(std::move(uuid)), props_(p) {}
    QString uuid() const override { return uuid_; }
    BleCharacteristicProperties properties() const override { return props_; }
    QCoro::Task<> setNotifyValue(bool) override { co_return; }
    Subscription onValueReceived(std::function<void(const QByteArray&)>, std::function<void(const QString&)>) override {
        return {};
    }
    QCoro::Task<> write(QByteArray, bool) override { co_return; }

private:
    QString uuid_;
    BleCharacteristicProperties props_;
};

// Places a 16-bit value into the Bluetooth base UUID. For example, u16("ff01") gives
// 0000ff01-0000-1000-8000-00805f9b34fb, the same form the tests expect normalizeUuid to return.
QString u16(const char* s) { return QStringLiteral("0000%1-0000-1000-8000-00805f9b34fb").arg(QLatin1String(s)); }

// Letters are matched case-sensitively, so 'w' sets write and 'W' sets write-without-response.
// Letter order and unknown letters have no effect, and an empty string sets all five flags false.
BleCharacteristicProperties P(const char* flags) {
    BleCharacteristicProperties p;
    const QString f = QLatin1String(flags);
    p.notify = f.contains('n');
    p.indicate = f.contains('i');
    p.write = f.contains('w');
    p.writeWithoutResponse = f.contains('W');
    p.read = f.contains('r');
    return p;
}

struct C {
    QString uuid;
    const char* flags;  // n notify, i indicate, w write, W write without response, r read
};
struct S {
    QString uuid;
    std::vector<C> chars;
};

// Each characteristic gets its own stub object, and services keep the table's order, which the tie
// case relies on.
std::vector<plugins::BleService> build(const std::vector<S>& layout) {
    std::vector<plugins::BleService> services;
    for (const auto& s : layout) {
        plugins::BleService service{s.uuid, {}};
        for (const auto& c : s.chars)
            service.characteristics.push_back(std::make_shared<StubCharacteristic>(c.uuid, P(c.flags)));
        services.push_back(service);
    }
    return services;
}

// A 128-bit service outside the base UUID, with its two characteristics. The vendor cases list Tx
// before Rx, so the notify and write picks must follow the flags, not the position.
const QString kVendor = QStringLiteral("6e400001-b5a3-f393-e0a9-e50e24dcca9e");
const QString kVendorRx = QStringLiteral("6e400003-b5a3-f393-e0a9-e50e24dcca9e");
const QString kVendorTx = QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e");

// One layout with its expected outcome; when found is false, the UUID fields and the score go
// unchecked.
struct SelectionCase {
    const char* name;
    std::vector<S> layout;
    bool found;
    QString service, notify, write;
    int score;
};
// Makes gtest print only the case name for a failing parameter.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class RoleSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(RoleSelection, ChoosesTheBestTriple) {
    const auto& c = GetParam();
    const auto selection = RfidRoleSelection::select(build(c.layout));
    // has_value is checked first, so the no-match cases stop before the chosen characteristics are
    // dereferenced.
    ASSERT_EQ(selection.has_value(), c.found);
    if (!selection) return;
    EXPECT_EQ(RfidRoleSelection::normalizeUuid(selection->serviceUuid), c.service);
    EXPECT_EQ(RfidRoleSelection::normalizeUuid(selection->notifyCharacteristic->uuid()), c.notify);
    EXPECT_EQ(RfidRoleSelection::normalizeUuid(selection->writeCharacteristic->uuid()), c.write);
    EXPECT_EQ(selection->score, c.score);
}

// Scores are written as sums where that helps compare cases. Write-without-response on the write
// characteristic adds 10 (461 to 471). Notify and write on one characteristic costs 30 (201 to
// 171). Three extra characteristics cost 3 (201 to 198). Equal scores keep the first service met.
// ff01 is expected in the notify role even when it is only readable and ff03 notifies. The naming
// lambda uses each case's name, which must therefore stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RoleSelection,
    ::testing::Values(
        SelectionCase{"CanonicalFF00",
                      {{u16("ff00"), {{u16("ff01"), "n"}, {u16("ff02"), "w"}}}},
                      true,
                      u16("ff00"),
                      u16("ff01"),
                      u16("ff02"),
                      461},
        SelectionCase{"CanonicalWithWriteWithoutResponse",
                      {{u16("ff00"), {{u16("ff01"), "n"}, {u16("ff02"), "wW"}}}},
                      true,
                      u16("ff00"),
                      u16("ff01"),
                      u16("ff02"),
                      471},
        SelectionCase{"FFF0Family",
                      {{u16("fff0"), {{u16("fff1"), "n"}, {u16("fff2"), "w"}}}},
                      true,
                      u16("fff0"),
                      u16("fff1"),
                      u16("fff2"),
                      221},
        SelectionCase{"FF00BeatsFFF0",
                      {{u16("fff0"), {{u16("fff1"), "n"}, {u16("fff2"), "w"}}},
                       {u16("ff00"), {{u16("ff01"), "n"}, {u16("ff02"), "w"}}}},
                      true,
                      u16("ff00"),
                      u16("ff01"),
                      u16("ff02"),
                      461},
        SelectionCase{"Vendor128BitOverStandardService",
                      {{u16("180f"), {{u16("2a19"), "nr"}, {u16("2a00"), "w"}}},
                       {kVendor, {{kVendorTx, "wW"}, {kVendorRx, "n"}}}},
                      true,
                      kVendor,
                      kVendorRx,
                      kVendorTx,
                      100 + 40 + 40 + 10 + 10 + 8 + 3},
        SelectionCase{"NotifyAndWriteOnOneCharacteristicLosesToSeparateWrite",
                      {{kVendor, {{kVendorRx, "nw"}, {kVendorTx, "w"}}}},
                      true,
                      kVendor,
                      kVendorRx,
                      kVendorTx,
                      100 + 40 + 40 + 10 + 8 + 3},
        SelectionCase{"NotifyAndWriteOnOneCharacteristicAlone",
                      {{kVendor, {{kVendorRx, "nw"}}}},
                      true,
                      kVendor,
                      kVendorRx,
                      kVendorRx,
                      100 + 40 + 40 + 10 + 8 - 30 + 3},
        SelectionCase{"FF01WithoutNotifyStillFirst",
                      {{u16("ff00"), {{u16("ff03"), "n"}, {u16("ff01"), "r"}, {u16("ff02"), "w"}}}},
                      true,
                      u16("ff00"),
                      u16("ff01"),
                      u16("ff02"),
                      100 + 40 + 40 + 80 + 90 + 90 + 8 + 3},
        SelectionCase{"UpperCaseUuids",
                      {{QStringLiteral("0000FF00-0000-1000-8000-00805F9B34FB"),
                        {{QStringLiteral("0000FF01-0000-1000-8000-00805F9B34FB"), "n"},
                         {QStringLiteral("0000FF02-0000-1000-8000-00805F9B34FB"), "w"}}}},
                      true,
                      u16("ff00"),
                      u16("ff01"),
                      u16("ff02"),
                      461},
        SelectionCase{"TieGoesToTheFirstMet",
                      {{kVendor, {{kVendorRx, "n"}, {kVendorTx, "w"}}},
                       {QStringLiteral("6e500001-b5a3-f393-e0a9-e50e24dcca9e"),
                        {{QStringLiteral("6e500003-b5a3-f393-e0a9-e50e24dcca9e"), "n"},
                         {QStringLiteral("6e500002-b5a3-f393-e0a9-e50e24dcca9e"), "w"}}}},
                      true,
                      kVendor,
                      kVendorRx,
                      kVendorTx,
                      201},
        SelectionCase{
            "ManyCharacteristicsLoseTheSmallServiceBonus",
            {{kVendor,
              {{kVendorRx, "n"}, {kVendorTx, "w"}, {u16("2a00"), "r"}, {u16("2a01"), "r"}, {u16("2a02"), "r"}}}},
            true,
            kVendor,
            kVendorRx,
            kVendorTx,
            198},
        SelectionCase{
            "NothingSuitable",
            {{u16("1800"), {{u16("2a00"), "r"}}}, {u16("180f"), {{u16("2a19"), "nr"}}}, {kVendor, {{kVendorTx, "w"}}}},
            false,
            {},
            {},
            {},
            0},
        SelectionCase{"NoServices", {}, false, {}, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The tests pin the range edges. For services, 0x1800 and 0x27ff count as standard, while 0x17ff
// and 0x2800 count as vendor. For characteristics, 0x2900 and 0x2bff count as standard, while
// 0x2c00 and kVendorRx count as vendor. assignedUuid accepts the full base form in either case or
// the bare four digits. It gives nullopt for a non-base UUID or for non-hex digits.
TEST(RoleSelectionUuids, AssignedNumbersAndVendorRanges) {
    EXPECT_EQ(RfidRoleSelection::assignedUuid(u16("ff01")), 0xFF01);
    EXPECT_EQ(RfidRoleSelection::assignedUuid(QStringLiteral("0000FF01-0000-1000-8000-00805F9B34FB")), 0xFF01);
    EXPECT_EQ(RfidRoleSelection::assignedUuid(QStringLiteral("ff01")), 0xFF01);  // short form
    EXPECT_EQ(RfidRoleSelection::assignedUuid(kVendor), std::nullopt);
    EXPECT_EQ(RfidRoleSelection::assignedUuid(QStringLiteral("0000zz01-0000-1000-8000-00805f9b34fb")), std::nullopt);

    EXPECT_FALSE(RfidRoleSelection::isVendorSpecificServiceUuid(u16("1800")));
    EXPECT_FALSE(RfidRoleSelection::isVendorSpecificServiceUuid(u16("27ff")));
    EXPECT_TRUE(RfidRoleSelection::isVendorSpecificServiceUuid(u16("2800")));
    EXPECT_TRUE(RfidRoleSelection::isVendorSpecificServiceUuid(u16("17ff")));
    EXPECT_FALSE(RfidRoleSelection::isVendorSpecificCharacteristicUuid(u16("2900")));
    EXPECT_FALSE(RfidRoleSelection::isVendorSpecificCharacteristicUuid(u16("2bff")));
    EXPECT_TRUE(RfidRoleSelection::isVendorSpecificCharacteristicUuid(u16("2c00")));
    EXPECT_TRUE(RfidRoleSelection::isVendorSpecificCharacteristicUuid(kVendorRx));
}

// Expects one line per service, an empty service included. Characteristics are joined by " | " and
// flags appear in the order notify, indicate, write, writeWithoutResponse, read; P keeps no letter
// order, so that order comes from describeServices. The upper-case input UUIDs come out in lower
// case.
TEST(RoleSelectionDump, DescribesEveryServiceAndCharacteristic) {
    const auto lines = RfidRoleSelection::describeServices(
        QStringLiteral("AA:BB"),
        build({{u16("180F"), {{u16("2A19"), "nr"}, {u16("2a1a"), "iwWr"}}}, {u16("1800"), {}}}));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "BLE GATT AA:BB service " + u16("180f") + ": " + u16("2a19") + " [notify, read] | " +
                            u16("2a1a") + " [indicate, write, writeWithoutResponse, read]");
    EXPECT_EQ(lines[1], "BLE GATT AA:BB service " + u16("1800") + ": ");
}

}  // namespace
}  // namespace stocura
