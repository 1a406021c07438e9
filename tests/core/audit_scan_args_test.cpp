// The audit's route arguments and the typed reading of the results map.
#include <gtest/gtest.h>

#include <limits>

#include "features/audit/data/models/scan/audit_scan_args.h"
#include "support/qt_printers.h"

namespace stocura {
namespace {

// A single id gives the same value as passing two empty lists and no keyword.
TEST(AuditScanArgs, DefaultsAreEmptyFiltersAndNoKeyword) {
    const AuditScanArgs args(7);
    EXPECT_EQ(args.stockTakingId, 7);
    EXPECT_TRUE(args.groupIds.isEmpty());
    EXPECT_TRUE(args.locationIds.isEmpty());
    EXPECT_FALSE(args.keyword.has_value());
    EXPECT_EQ(args, AuditScanArgs(7, {}, {}));
}

// Route arguments travel as a QVariant, so the type must convert back and compare equal.
TEST(AuditScanArgs, TravelsThroughAVariant) {
    const AuditScanArgs args(3, {1, 2}, {9}, QStringLiteral("shirt"));
    const QVariant v = QVariant::fromValue(args);
    ASSERT_TRUE(v.canConvert<AuditScanArgs>());
    EXPECT_EQ(v.value<AuditScanArgs>(), args);
}

TEST(MatchItemsArgs, ScanCreationMapCarriesTheFiveAuditKeys) {
    const QVariantMap map = MatchItemsArgs::forScan(55, AuditScanArgs(3, {1, 2}, {9}, QStringLiteral("shirt")));
    // QVariantMap is a QMap, so keys() comes back sorted, which is why the expected list is
    // alphabetical.
    EXPECT_EQ(map.keys(), (QStringList{"groupIds", "keyword", "locationIds", "scanId", "stockTakingId"}));
    const auto read = MatchItemsArgs::fromMap(map);
    EXPECT_EQ(read.scanId, 55);
    EXPECT_EQ(read.stockTakingId, 3);
    EXPECT_EQ(read.groupIds, (QList<int>{1, 2}));
    EXPECT_EQ(read.locationIds, QList<int>{9});
    EXPECT_EQ(read.keyword, QStringLiteral("shirt"));
    // forScan sets no hideExitSession, and an absent flag reads as false.
    EXPECT_FALSE(read.hideExitSession);
}

TEST(MatchItemsArgs, ScanCreationWithoutKeywordReadsAsNone) {
    // A scan built without a keyword reads back with no keyword and no groups.
    const auto read = MatchItemsArgs::fromMap(MatchItemsArgs::forScan(1, AuditScanArgs(2)));
    EXPECT_FALSE(read.keyword.has_value());
    EXPECT_TRUE(read.groupIds.isEmpty());
}

TEST(MatchItemsArgs, LastScanShortcutHasOnlyScanIdAndHideExitSession) {
    const QVariantMap map = MatchItemsArgs::forLastScan(12);
    // The shortcut map has no stock-taking or filter keys, so those read as none or empty.
    EXPECT_EQ(map.keys(), (QStringList{"hideExitSession", "scanId"}));
    const auto read = MatchItemsArgs::fromMap(map);
    EXPECT_EQ(read.scanId, 12);
    EXPECT_FALSE(read.stockTakingId.has_value());
    EXPECT_TRUE(read.hideExitSession);
}

// Every case must read exactly as a default MatchItemsArgs: texts are not parsed into numbers,
// real numbers, even 3.0, are not ids, booleans are not ids, and a text or the number 1 is not the
// flag.
TEST(MatchItemsArgs, MissingOrMistypedKeysReadAsNoneEmptyOrFalse) {
    struct Case {
        const char* name;
        QVariantMap map;
    };
    const Case cases[] = {
        {"empty map", {}},
        {"texts where numbers belong",
         {{"scanId", "12"}, {"stockTakingId", "3"}, {"groupIds", "1,2"}, {"locationIds", QStringList{"1"}}}},
        {"real numbers are not ids", {{"scanId", 12.5}, {"stockTakingId", 3.0}}},
        {"lists of foreign items only", {{"groupIds", QVariantList{"two", 2.5}}, {"locationIds", QVariantList{true}}}},
        {"null values", {{"scanId", QVariant()}, {"keyword", QVariant()}, {"hideExitSession", QVariant()}}},
        {"keyword not a text, flag not a bool", {{"keyword", 5}, {"hideExitSession", "true"}}},
        {"flag as a number", {{"hideExitSession", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE adds the case name to any failure in this iteration.
        EXPECT_EQ(MatchItemsArgs::fromMap(c.map), MatchItemsArgs{});
    }
}

// qlonglong, unsigned int, a QVariantList of mixed integer types and a QVariant holding QList<int>
// are all accepted.
TEST(MatchItemsArgs, WholeNumbersOfEveryIntegerTypeAreRead) {
    const QVariantMap map{{"scanId", qlonglong(12)},
                          {"stockTakingId", 3u},
                          {"groupIds", QVariantList{1, qlonglong(2)}},
                          {"locationIds", QVariant::fromValue(QList<int>{4, 5})}};
    const auto read = MatchItemsArgs::fromMap(map);
    EXPECT_EQ(read.scanId, 12);
    EXPECT_EQ(read.stockTakingId, 3);
    EXPECT_EQ(read.groupIds, (QList<int>{1, 2}));
    EXPECT_EQ(read.locationIds, (QList<int>{4, 5}));
}

// From the group list only 1 and 4 stay, the text "2" and 3.5 being dropped; from the location
// list true is dropped although bools can convert to numbers.
TEST(MatchItemsArgs, OnlyTheWholeNumbersOfAMixedListAreUsed) {
    const QVariantMap map{{"groupIds", QVariantList{1, "2", 3.5, qlonglong(4)}},
                          {"locationIds", QVariantList{true, 7}}};
    const auto read = MatchItemsArgs::fromMap(map);
    EXPECT_EQ(read.groupIds, (QList<int>{1, 4}));
    EXPECT_EQ(read.locationIds, (QList<int>{7}));
}

// A scan id is read as a signed 64-bit value: 2^40 fits whether signed or unsigned, but 2^63 and
// the largest unsigned value have no signed 64-bit form, so they read as none instead of wrapping
// to a negative id.
TEST(MatchItemsArgs, ScanIdsAre64BitAndNeverWrapped) {
    struct Case {
        const char* name;
        QVariant value;
        std::optional<std::int64_t> read;
    };
    const Case cases[] = {
        {"2^31 + 5", qlonglong((qlonglong(1) << 31) + 5), (std::int64_t(1) << 31) + 5},
        {"2^40", qlonglong(1) << 40, std::int64_t(1) << 40},
        {"2^40 unsigned", qulonglong(1) << 40, std::int64_t(1) << 40},
        {"largest 64-bit", std::numeric_limits<qlonglong>::max(), std::numeric_limits<std::int64_t>::max()},
        {"above 64 bits signed", qulonglong(std::numeric_limits<qlonglong>::max()) + 1, std::nullopt},
        {"largest unsigned", std::numeric_limits<qulonglong>::max(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchItemsArgs::fromMap({{"scanId", c.value}}).scanId, c.read);
    }
    // Both map builders keep a scan id above the int range through the round trip.
    const auto wide = std::int64_t(1) << 40;
    EXPECT_EQ(MatchItemsArgs::fromMap(MatchItemsArgs::forLastScan(wide)).scanId, wide);
    EXPECT_EQ(MatchItemsArgs::fromMap(MatchItemsArgs::forScan(wide, AuditScanArgs(1))).scanId, wide);
}

// Stock takings, groups and locations have int ids in the stock list.
TEST(MatchItemsArgs, OtherNumbersOutsideTheirIdRangeAreNotTruncatedIntoOtherIds) {
    // 2^32 truncated to int would be 0, so it must read as no stock taking; 2^33 is dropped from
    // the groups while 2 stays.
    const QVariantMap map{{"stockTakingId", qlonglong(1) << 32}, {"groupIds", QVariantList{qlonglong(1) << 33, 2}}};
    const auto read = MatchItemsArgs::fromMap(map);
    EXPECT_FALSE(read.stockTakingId.has_value());
    EXPECT_EQ(read.groupIds, QList<int>{2});
}

}  // namespace
}  // namespace stocura
