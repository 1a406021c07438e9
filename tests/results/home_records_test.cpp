// Readers and writers of the home reply's records.
#include <gtest/gtest.h>

#include "core/data/json/json_reader.h"
#include "features/home/data/models/home_data.h"
#include "support/qt_printers.h"

namespace stocura::home {
namespace {

using json::Json;

// Runs the project's JSON reader over the literal text.
Json parse(const std::string& text) { return json::parse(text); }

// A count of null gives a SummaryCount without a value, while the absent unknown key leaves that
// whole entry empty.
TEST(HomeDataReader, ReadsAFullReply) {
    const HomeData d = HomeData::fromJson(parse(R"({
        "last_stock_taking": {"id": 4, "code": "ST-4", "import_source": "file", "created_at": "2024-05-01",
                              "stock_count": 120.0},
        "last_scan": {"id": 9.7, "code": "SC-9", "created_at": "2024-05-02",
                      "summary": {"expected": {"count": 10}, "match": {"count": 3.0}, "missing": {"count": 7},
                                  "exceed": {"count": null}}}})"));
    ASSERT_TRUE(d.lastStockTaking.has_value());
    EXPECT_EQ(d.lastStockTaking->id, 4);
    EXPECT_EQ(d.lastStockTaking->code, "ST-4");
    EXPECT_EQ(d.lastStockTaking->importSource, "file");
    EXPECT_EQ(d.lastStockTaking->createdAt, "2024-05-01");
    EXPECT_EQ(d.lastStockTaking->stockCount, 120);
    ASSERT_TRUE(d.lastScan.has_value());
    // Fractions are accepted where whole values are stored: 9.7 becomes 9, and 120.0 and 3.0
    // become 120 and 3.
    EXPECT_EQ(d.lastScan->id, 9);
    ASSERT_TRUE(d.lastScan->summary.has_value());
    const ScanSummary& s = *d.lastScan->summary;
    EXPECT_EQ(s.expected, SummaryCount{10});
    EXPECT_EQ(s.match, SummaryCount{3});
    EXPECT_EQ(s.missing, SummaryCount{7});
    EXPECT_EQ(s.exceed, SummaryCount{std::nullopt});
    EXPECT_EQ(s.unknown, std::nullopt);
}

// A missing key and an explicit null both read as an empty optional, so either form of an empty
// payload equals a default-built HomeData.
TEST(HomeDataReader, EveryKeyIsOptional) {
    for (const char* text : {"{}", R"({"last_stock_taking": null, "last_scan": null})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HomeData::fromJson(parse(text)), HomeData{});
    }
    EXPECT_EQ(LastStockTaking::fromJson(parse("{}")), LastStockTaking{});
    // An empty summary object reads as a summary with every entry empty.
    EXPECT_EQ(LastScan::fromJson(parse(R"({"summary": {}})")).summary, ScanSummary{});
}

// The scan id is held in 64 bits. 2147483653, past the 32-bit range, comes back as 2^31 + 5, and
// 2^40 survives a write. 1e30 and 18446744073709551615 do not fit, and throw JsonReadError instead
// of wrapping.
TEST(HomeDataReader, TheLastScanIdIsKeptWholeOrRefused) {
    EXPECT_EQ(LastScan::fromJson(parse(R"({"id": 2147483653})")).id, (std::int64_t(1) << 31) + 5);
    EXPECT_EQ(LastScan::fromJson(parse(R"({"id": 1099511627776})")).id, std::int64_t(1) << 40);
    EXPECT_EQ(LastScan::fromJson(parse(R"({"id": 1099511627776})")).toJson().at("id"), Json(std::int64_t(1) << 40));
    EXPECT_THROW(LastScan::fromJson(parse(R"({"id": 1e30})")), json::JsonReadError);
    EXPECT_THROW(LastScan::fromJson(parse(R"({"id": 18446744073709551615})")), json::JsonReadError);
}

// A type error at any depth surfaces as JsonReadError from the top-level HomeData::fromJson; none
// of these cases is read as absent.
TEST(HomeDataReader, WrongTypesFail) {
    const char* cases[] = {
        R"([])",                                        // the payload itself is not an object
        R"({"last_stock_taking": []})",                 // nested record not an object
        R"({"last_stock_taking": {"id": "4"}})",        // number given as text
        R"({"last_stock_taking": {"code": 4}})",        // text given as number
        R"({"last_scan": {"summary": {"match": 3}}})",  // count not wrapped in an object
        R"({"last_scan": {"summary": {"match": {"count": true}}}})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(HomeData::fromJson(parse(text)), json::JsonReadError);
    }
}

// Keys are written in a fixed order, with an empty optional written as null. A SummaryCount
// without a value is written as an object holding a null count, which keeps it apart from a
// missing entry.
TEST(HomeDataWriter, WritesEveryKeyInOrderWithNullForNone) {
    HomeData d;
    d.lastStockTaking = LastStockTaking{4, QStringLiteral("ST"), std::nullopt, QStringLiteral("t"), 7};
    LastScan scan;
    scan.id = 9;
    scan.summary = ScanSummary{SummaryCount{1}, std::nullopt, SummaryCount{std::nullopt}, std::nullopt, std::nullopt};
    d.lastScan = scan;
    EXPECT_EQ(d.toJson().dump(),
              R"({"last_stock_taking":{"id":4,"code":"ST","import_source":null,"created_at":"t","stock_count":7},)"
              R"("last_scan":{"id":9,"code":null,"created_at":null,"summary":{"expected":{"count":1},"match":null,)"
              R"("missing":{"count":null},"exceed":null,"unknown":null}}})");
    // Reading the written form back gives an equal record.
    EXPECT_EQ(HomeData::fromJson(d.toJson()), d);
}

}  // namespace
}  // namespace stocura::home
