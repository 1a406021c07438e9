// The stock list's readers against reply text as the service sends it: the
// loose-text rule, the additional-data rule, required keys and the writers.
#include <gtest/gtest.h>

#include "features/audit/data/models/stock_list/stock_location.h"
#include "features/audit/data/models/stock_list/stocks_response.h"
#include "stock_replies.h"
#include "support/qt_printers.h"

namespace stocura::testing {
namespace {

using namespace stock_list;
using namespace stock_replies;

// Parses text and reads it into R through its fromJson; failures surface as json::JsonReadError,
// which the table test catches.
template <class R>
R readText(const std::string& text) {
    return R::fromJson(json::ObjectReader(json::parse(text)));
}

// A stock page whose first row's object is `row`.
std::string pageWithRow(const std::string& row, const std::string& headers = header("brand", "Brand")) {
    return page(false, {row}, {headers});
}

struct PageCase {
    const char* name;
    std::string text;
    // On failure the error message must contain this text, so each case checks which key was at
    // fault.
    const char* failureNaming;  // nullptr: the read succeeds
};

class StocksPageReading : public ::testing::TestWithParam<PageCase> {};

TEST_P(StocksPageReading, ReadsOrFailsNamingTheKey) {
    const PageCase& c = GetParam();
    if (!c.failureNaming) {
        EXPECT_NO_THROW(readText<StocksResponse>(c.text));
        return;
    }
    try {
        readText<StocksResponse>(c.text);
        FAIL() << "read succeeded";
    } catch (const json::JsonReadError& e) {
        // Only the key name is checked, not the rest of the message.
        EXPECT_NE(std::string(e.what()).find(c.failureNaming), std::string::npos) << e.what();
    }
}

const std::string kRow = stock(1, "A");
// Meta and empty data without the response object; it starts with ", " so it follows a response
// object, and no_response drops those two characters with substr(2).
const std::string kTail =
    R"(, "meta": {"has_next_page": false, "count": 1, "per_page": 50, "total": 1}, "data": {"headers": [], "stocks": []})";

INSTANTIATE_TEST_SUITE_P(
    Table, StocksPageReading,
    ::testing::Values(
        PageCase{"plain", page(true, {kRow}), nullptr},
        PageCase{"no_links", R"({"response": {"status": "success"})" + kTail + "}", nullptr},
        PageCase{"null_links", R"({"response": {"status": "success"}, "links": null)" + kTail + "}", nullptr},
        PageCase{"links_number", R"({"response": {"status": "success"}, "links": 3)" + kTail + "}", "links"},
        PageCase{"refused_status_reads", R"({"response": {"status": "error", "message": 5})" + kTail + "}", nullptr},
        PageCase{"no_response", "{" + kTail.substr(2) + "}", "response"},
        PageCase{"no_meta", R"({"response": {"status": "success"}, "data": {"headers": [], "stocks": []}})", "meta"},
        PageCase{
            "no_data",
            R"({"response": {"status": "success"}, "meta": {"has_next_page": false, "count": 1, "per_page": 50, "total": 1}})",
            "data"},
        PageCase{"header_without_is_core", pageWithRow(kRow, R"({"key": "brand", "name": "Brand"})"), "is_core"},
        PageCase{"row_without_id", pageWithRow(R"({"core_data": {}, "timestamps": {}})"), "id"},
        PageCase{"row_id_text", pageWithRow(R"({"id": "7", "core_data": {}, "timestamps": {}})"), "id"},
        PageCase{"row_without_core_data", pageWithRow(R"({"id": 7, "timestamps": {}})"), "core_data"},
        PageCase{"row_without_timestamps", pageWithRow(R"({"id": 7, "core_data": {}})"), "timestamps"},
        PageCase{"row_not_object", pageWithRow("3"), "stocks[0]"},
        PageCase{
            "stocks_not_list",
            R"({"response": {"status": "success"}, "meta": {"has_next_page": false, "count": 1, "per_page": 50, "total": 1}, "data": {"headers": [], "stocks": {}}})",
            "stocks"},
        PageCase{
            "has_next_text",
            R"({"response": {"status": "success"}, "meta": {"has_next_page": "yes", "count": 1, "per_page": 50, "total": 1}, "data": {"headers": [], "stocks": []}})",
            "has_next_page"},
        PageCase{"status_missing", R"({"response": {"message": "x"})" + kTail + "}", "status"}),
    [](const auto& info) { return std::string(info.param.name); });

// Loose reading: true becomes "true", 12.9 truncates to 12, -3.5 to -3 (toward zero), id 4.7 to 4,
// rfid 12345 to "12345", and header name 5 to "5".
TEST(StockListRecords, LooseTextsAdditionalDataAndTruncatedCounts) {
    const auto r = readText<StocksResponse>(
        R"({"response": {"status": "success", "message": true},
            "meta": {"has_next_page": true, "count": 12.9, "per_page": 50, "total": -3.5},
            "data": {"headers": [{"name": 5, "type": null, "key": "brand", "is_core": false}],
                     "stocks": [
              {"id": 4.7, "core_data": {"rfid": 12345, "code": "C", "soldout": true, "image": null},
               "additional_data": {"b": 1, "a": [1, 2]}, "timestamps": {"created_at": 20240101}},
              {"id": 5, "core_data": {}, "additional_data": [1, 2], "timestamps": {}},
              {"id": 6, "core_data": {}, "additional_data": null, "timestamps": {}},
              {"id": 7, "core_data": {}, "timestamps": {}},
              {"id": 8, "core_data": {}, "additional_data": "x", "timestamps": {}}]}})");
    EXPECT_EQ(r.response.message, "true");
    EXPECT_EQ(r.meta.count, 12);
    EXPECT_EQ(r.meta.total, -3);
    EXPECT_TRUE(r.meta.hasNextPage);
    // With no "links" key, links is empty.
    EXPECT_FALSE(r.links);
    ASSERT_EQ(r.data.headers.size(), 1u);
    EXPECT_EQ(r.data.headers[0].name, "5");
    EXPECT_EQ(r.data.headers[0].type, std::nullopt);
    ASSERT_EQ(r.data.stocks.size(), 5u);
    const StockItem& first = r.data.stocks[0];
    EXPECT_EQ(first.id, 4);
    EXPECT_EQ(first.coreData.rfid, "12345");
    EXPECT_EQ(first.coreData.soldout, "true");
    EXPECT_EQ(first.coreData.image, std::nullopt);
    EXPECT_EQ(first.coreData.group, std::nullopt);
    EXPECT_EQ(first.timestamps.createdAt, "20240101");
    EXPECT_EQ(first.timestamps.updatedAt, std::nullopt);
    // The object as it came, keys in reply order.
    EXPECT_EQ(first.additionalData.dump(), R"({"b":1,"a":[1,2]})");
    // Rows 1 to 4 give a list, null, nothing and text; each reads as an empty object.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(r.data.stocks[i].additionalData, json::Json::object()) << i;
}

TEST(StockListRecords, WritersGiveTheKeysInOrderWithNulls) {
    // A page read from the reply helpers, then written back, key by key in a fixed order.
    const auto r = readText<StocksResponse>(page(false, {stock(3, "A", R"({"brand": "X"})", R"("http://i/3.png")")}));
    // Missing fields are written as null ("soldout", link "last" and "prev") rather than left out.
    EXPECT_EQ(r.toJson().dump(), R"({"response":{"status":"success","message":"OK"},)"
                                 R"("meta":{"has_next_page":false,"count":1,"per_page":50,"total":120},)"
                                 R"("data":{"headers":[{"name":"Brand","type":"text","key":"brand","is_core":false}],)"
                                 R"("stocks":[{"id":3,"core_data":{"rfid":"R3","code":"A","group":"G","location":"L",)"
                                 R"("image":"http://i/3.png","soldout":null},"additional_data":{"brand":"X"},)"
                                 R"("timestamps":{"created_at":"t","updated_at":"t"}}]},)"
                                 R"("links":{"first":"f","last":null,"prev":null,"next":"n"}})");
    // Reading what was written gives the same records.
    EXPECT_EQ(StocksResponse::fromJson(json::ObjectReader(r.toJson())), r);

    StocksResponse noLinks = r;
    noLinks.links.reset();
    // With links unset the writer still emits the key, as null.
    EXPECT_TRUE(noLinks.toJson().at("links").is_null());
}

TEST(StockListRecords, CopyWithImageKeepsTheOtherFields) {
    const auto item = readText<StockItem>(stock(3, "A", "{}", R"("http://old")"));
    // copyWith replaces only the image; putting the old image back must give the original core
    // data.
    const CoreData changed = item.coreData.copyWith(QStringLiteral("http://new"));
    EXPECT_EQ(changed.image, "http://new");
    CoreData back = changed;
    back.image = item.coreData.image;
    EXPECT_EQ(back, item.coreData);
}

TEST(StockListRecords, LocationsAndGroups) {
    // Id 3.0 reads as 3 and a null name as "".
    const auto l = readText<StockLocation>(
        R"({"id": 3.0, "name": null, "code": "C3", "stock_taking": {"id": 5, "code": null}, "group": {"id": 2, "name": "Bravo"}})");
    EXPECT_EQ(l.id, 3);
    EXPECT_EQ(l.name, "");
    EXPECT_EQ(l.code, "C3");
    ASSERT_TRUE(l.stockTaking);
    EXPECT_EQ(l.stockTaking->id, 5);
    EXPECT_EQ(l.stockTaking->code, std::nullopt);
    ASSERT_TRUE(l.group);
    EXPECT_EQ(l.group->toString(), "NamedEntity(id: 2, name: Bravo)");
    EXPECT_EQ(l.toJson().dump(),
              R"({"id":3,"name":"","code":"C3","stock_taking":{"id":5,"code":null},"group":{"id":2,"name":"Bravo"}})");

    // A group that is not an object (text, list, null or number) and a stock taking given as a
    // list both read as absent, and the group is written as null.
    for (const char* group : {R"("Bravo")", "[1]", "null", "7"}) {
        const auto ungrouped =
            readText<StockLocation>(std::string(R"({"id": 1, "stock_taking": [], "group": )") + group + "}");
        EXPECT_FALSE(ungrouped.group) << group;
        EXPECT_FALSE(ungrouped.stockTaking) << group;
        EXPECT_TRUE(ungrouped.toJson().at("group").is_null());
    }
    // A group object whose name is null still fails the whole read, unlike a group of the wrong
    // type.
    EXPECT_THROW(readText<StockLocation>(R"({"id": 1, "group": {"id": 2, "name": null}})"), json::JsonReadError);
    // A location needs "id".
    EXPECT_THROW(readText<StockLocation>(R"({"name": "A"})"), json::JsonReadError);
    // A numeric location name fails, unlike a header name, which is read as text.
    EXPECT_THROW(readText<StockLocation>(R"({"id": 1, "name": 5})"), json::JsonReadError);
    EXPECT_THROW(readText<NamedEntity>(R"({"id": 1, "name": null})"), json::JsonReadError);
    // Named entity ids truncate too: 1.9 reads as 1.
    EXPECT_EQ(readText<NamedEntity>(R"({"id": 1.9, "name": "a"})").id, 1);
}

}  // namespace
}  // namespace stocura::testing
