// The stock-taking records read from real JSON text: the list summaries, the
// import reply with its headers and sample rows, and the mapping reply.
#include <gtest/gtest.h>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/stock_taking/map_request.h"
#include "features/audit/data/models/stock_taking/map_response.h"
#include "features/audit/data/models/stock_taking/stock_taking_data.h"
#include "features/audit/data/models/stock_taking/stock_taking_summary.h"
#include "support/qt_printers.h"

namespace stocura::testing {
namespace {

using namespace stock_taking;
using json::Json;

// Parses the text and hands an object reader over the whole document to the record's static
// fromJson. Parse and read errors are not caught here, so they reach the caller as exceptions.
template <class R>
R read(const char* text) {
    return R::fromJson(json::ObjectReader(json::parse(text)));
}

// Returns the message of the JsonReadError that reading the text raises. Other exception types
// escape and fail the test. A read that succeeds returns a sentinel that contains no "$." path, so
// every find() check against it fails.
template <class R>
std::string readFailureOf(const char* text) {
    try {
        read<R>(text);
    } catch (const json::JsonReadError& e) {
        return e.what();
    }
    return "read without failure";
}

TEST(StockTakingSummaryReader, ReadsEveryKeyAndDropsTheFractionOfIds) {
    // The ids 12.9 and 3.5 are numbers with fractions. The assertions below expect 12 and 3, so
    // the reader truncates them instead of refusing them.
    const auto s = read<StockTakingSummary>(R"({"id": 12.9, "code": "ST-1", "import_source": "google_sheet",
        "original_filename": "stock.xlsx", "google_sheet_link": "https://sheet", "file_path": "a/b.XLSX",
        "created_at": "2024-03-03T10:00:00Z", "user": {"id": 3.5, "name": "Aye"},
        "organization": {"id": 4, "name": "Shop"}})");
    EXPECT_EQ(s.id, 12);
    EXPECT_EQ(s.code, "ST-1");
    EXPECT_EQ(s.importSource, "google_sheet");
    EXPECT_EQ(s.originalFilename, "stock.xlsx");
    EXPECT_EQ(s.filePath, "a/b.XLSX");
    EXPECT_EQ(s.user, (User{3, "Aye"}));
    EXPECT_EQ(s.organization, (Organization{4, "Shop"}));
    // The writer: nine keys in order, absent values as null.
    const auto minimal = read<StockTakingSummary>(R"({"id": 1, "code": "C", "created_at": "x", "user": null})");
    // The written object always holds the same nine keys in a fixed order. Each absent optional is
    // written as null rather than left out.
    EXPECT_EQ(minimal.toJson().dump(),
              R"({"id":1,"code":"C","import_source":null,"original_filename":null,"google_sheet_link":null,)"
              R"("file_path":null,"created_at":"x","user":null,"organization":null})");
    // The nested user is written back with id 3, not 3.5, so the truncated value is what gets
    // stored.
    EXPECT_EQ(s.toJson()["user"].dump(), R"({"id":3,"name":"Aye"})");
}

// Each case pairs a broken document with the JSON path the error message has to name. The
// organization case shows that the path reaches into nested objects.
TEST(StockTakingSummaryReader, RefusesMissingOrMistypedRequiredKeys) {
    struct Case {
        const char* label;
        const char* text;
        const char* where;
    };
    for (const Case& c : std::vector<Case>{
             {"no code", R"({"id": 1, "created_at": "x"})", "$.code"},
             {"no created_at", R"({"id": 1, "code": "C"})", "$.created_at"},
             {"id as text", R"({"id": "1", "code": "C", "created_at": "x"})", "$.id"},
             {"user not an object", R"({"id": 1, "code": "C", "created_at": "x", "user": "Aye"})", "$.user"},
             {"organization without name", R"({"id": 1, "code": "C", "created_at": "x", "organization": {"id": 2}})",
              "$.organization.name"},
             {"file_path a number", R"({"id": 1, "code": "C", "created_at": "x", "file_path": 5})", "$.file_path"},
         }) {
        // Checking for the path rather than the whole message keeps the test independent of the
        // wording around the path.
        EXPECT_NE(readFailureOf<StockTakingSummary>(c.text).find(c.where), std::string::npos) << c.label;
    }
}

TEST(StockTakingDataReader, NormalisesHeadersAndBuildsRowsOverThem) {
    // Seven headers go in: null and "" are dropped, 5 becomes "5" and true becomes "true", while "
    // " and the second "A" are kept. That leaves five. stock_count 7.0 is accepted and read as 7.
    const auto d = read<StockTakingData>(R"({"stock_taking_id": 7, "stock_count": 7.0,
        "headers": [null, "", "A", 5, " ", "A", true],
        "sample_rows": [{"A": 1, "5": "x", "C": "dropped"}, "plain", null, [1, 2]]})");
    EXPECT_EQ(d.stockTakingId, 7);
    EXPECT_EQ(d.stockCount, 7);
    EXPECT_EQ(d.headers, (QStringList{"A", "5", " ", "A", "true"}));  // blanks and repeats stay
    ASSERT_EQ(d.sampleRows.size(), 4u);
    // Each row holds exactly one key per distinct header, in header order, so the duplicate "A"
    // appears once. The extra key "C" is dropped, and headers that the row lacks get null.
    EXPECT_EQ(d.sampleRows[0].values.dump(), R"({"A":1,"5":"x"," ":null,"true":null})");
    for (std::size_t i = 1; i < 4; ++i)  // non-objects become {"_raw": element}: null under every header
        EXPECT_EQ(d.sampleRows[i].values.dump(), R"({"A":null,"5":null," ":null,"true":null})") << i;
}

TEST(StockTakingDataReader, EdgeCasesOfTheTable) {
    // Headers [A, B] with a row holding A and C, and a plain text row.
    const auto ab = read<StockTakingData>(R"({"headers": ["A", "B"], "sample_rows": [{"A": "a", "C": 1}, "t"]})");
    ASSERT_EQ(ab.sampleRows.size(), 2u);
    // The row's "C" is discarded and the missing "B" is filled with null.
    EXPECT_EQ(ab.sampleRows[0].values.dump(), R"({"A":"a","B":null})");
    EXPECT_EQ(ab.sampleRows[1].values.dump(), R"({"A":null,"B":null})");
    // A header that is literally "_raw" picks up the raw element.
    const auto raw = read<StockTakingData>(R"({"headers": ["_raw"], "sample_rows": [42]})");
    // The raw element 42 lands under the header "_raw" because that header's name matches the
    // wrapper key.
    EXPECT_EQ(raw.sampleRows.at(0).values.dump(), R"({"_raw":42})");
    // No headers: every row is empty.
    const auto none = read<StockTakingData>(R"({"sample_rows": [{"A": 1}], "headers": {"A": 1}})");
    EXPECT_TRUE(none.headers.isEmpty());
    EXPECT_EQ(none.sampleRows.at(0).values.dump(), "{}");
    // Everything absent.
    const auto empty = read<StockTakingData>("{}");
    // With every key absent, the result equals a default-constructed record.
    EXPECT_EQ(empty, StockTakingData{});
    // The writer emits seven keys: absent scalars as null and absent lists as empty arrays.
    EXPECT_EQ(empty.toJson().dump(),
              R"({"stock_taking_id":null,"code":null,"import_source":null,"created_at":null,"stock_count":null,)"
              R"("headers":[],"sample_rows":[]})");
    // stock_taking_id must be an integer; stock_count may be any number.
    EXPECT_NE(readFailureOf<StockTakingData>(R"({"stock_taking_id": 7.0})").find("$.stock_taking_id"), std::string::npos);
    // Text that looks like a number is still refused for stock_count.
    EXPECT_NE(readFailureOf<StockTakingData>(R"({"stock_count": "7"})").find("$.stock_count"), std::string::npos);
    EXPECT_NE(readFailureOf<StockTakingData>(R"({"code": 7})").find("$.code"), std::string::npos);
}

TEST(MapRecords, RequestWritesSevenKeysInOrder) {
    // Only two columns and the showing list are set; the four unset columns must still appear,
    // written as null.
    MapRequest r;
    r.rfidCodeColumn = "EPC";
    r.stockCodeColumn = "SKU";
    r.showingColumns = {"Name", "EPC"};
    // showing_columns keeps the given order, and it may repeat a column that is also used as the
    // RFID column.
    EXPECT_EQ(r.toJson().dump(),
              R"({"rfid_code_column":"EPC","stock_code_column":"SKU","group_column":null,"location_column":null,)"
              R"("image_column":null,"sold_out_column":null,"showing_columns":["Name","EPC"]})");
}

TEST(MapRecords, ResponseReaderTable) {
    const auto full = read<MapResponse>(
        R"({"response": {"status": "success", "message": "Mapped"}, "data": {"stock_taking": {"id": 12.0, "code": "ST-1"}}})");
    EXPECT_EQ(full.response, (ResponseMeta{"success", "Mapped"}));
    EXPECT_EQ(full.data->stockTaking, (StockTakingShort{12, "ST-1"}));
    EXPECT_EQ(
        full.toJson().dump(),
        R"({"response":{"status":"success","message":"Mapped"},"data":{"stock_taking":{"id":12,"code":"ST-1"}}})");
    // A null response together with an absent data key gives the default record, and both keys are
    // written as null.
    const auto bare = read<MapResponse>(R"({"response": null})");
    EXPECT_EQ(bare, MapResponse{});
    EXPECT_EQ(bare.toJson().dump(), R"({"response":null,"data":null})");
    // An empty data object still produces a MapData, with its stock-taking entry left at the
    // default.
    EXPECT_EQ(read<MapResponse>(R"({"data": {}})").data, MapData{});

    // Each document mistypes one field at a different depth. Only the presence of some read
    // failure is checked here, not its path.
    for (const char* bad : {R"({"response": "ok"})", R"({"data": []})", R"({"data": {"stock_taking": 5}})",
                            R"({"data": {"stock_taking": {"id": "12"}}})", R"({"response": {"status": 1}})",
                            R"({"response": {"message": false}})", R"({"data": {"stock_taking": {"code": 3}}})"})
        EXPECT_NE(readFailureOf<MapResponse>(bad), "read without failure") << bad;
}

}  // namespace
}  // namespace stocura::testing
