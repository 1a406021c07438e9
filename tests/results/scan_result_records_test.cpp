// Readers and writers of the scan result records, fed with JSON text as the
// service sends it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/results/item_status.h"
#include "features/audit/data/models/results/paged_stocks_response.h"
#include "features/audit/data/models/results/result_stock_item.h"
#include "features/audit/data/models/results/scan_details.h"
#include "features/audit/data/models/results/scan_request.h"
#include "features/audit/data/models/results/scan_response.h"
#include "features/audit/data/models/results/scan_summaries.h"
#include "features/audit/data/models/results/stock_header.h"
#include "features/audit/data/models/results/unknown_rfids_response.h"
#include "support/qt_printers.h"

namespace stocura::results {
namespace {

using json::Json;

Json parse(const std::string& text) { return json::parse(text); }

// A stock item with the given additional_data fragment (empty: key left out).
std::string itemText(const std::string& additional = R"("additional_data": {"b": 1, "a": "x"},)",
                     const std::string& core = R"({"rfid": "E200", "code": "C-1", "group": "G", "location": "L",
                                                   "image": "http://img", "soldout": "yes"})",
                     const std::string& tail = R"("status": "matched")") {
    // The pieces are spliced as raw text: the additional fragment must carry its own trailing
    // comma because it sits directly before "timestamps", and a non-empty tail gets a leading ",
    // ". For example, itemText("", R"({"rfid": "R"})", "") gives {"id": 7, "core_data": {"rfid":
    // "R"}, "timestamps": {...}} with neither additional_data nor status.
    return R"({"id": 7, "core_data": )" + core + ", " + additional +
           R"( "timestamps": {"created_at": "2024-01-01", "updated_at": "2024-01-02"})" +
           (tail.empty() ? "" : ", " + tail) + "}";
}

// The default item fills every core_data key and the status with distinct text, so a field read
// from the wrong key would show up as a mismatch here.
TEST(StockItemReader, ReadsEveryField) {
    const StockItem item = StockItem::fromJson(parse(itemText()));
    EXPECT_EQ(item.id, 7);
    EXPECT_EQ(item.coreData.rfid, "E200");
    EXPECT_EQ(item.coreData.code, "C-1");
    EXPECT_EQ(item.coreData.group, "G");
    EXPECT_EQ(item.coreData.location, "L");
    EXPECT_EQ(item.coreData.image, "http://img");
    EXPECT_EQ(item.coreData.soldout, "yes");
    EXPECT_EQ(item.timestamps.createdAt, "2024-01-01");
    EXPECT_EQ(item.timestamps.updatedAt, "2024-01-02");
    EXPECT_EQ(item.status, "matched");
}

TEST(StockItemReader, AdditionalDataKeepsAnObjectInServerOrderAndEmptiesEverythingElse) {
    struct Case {
        const char* label;
        std::string fragment;
        std::string expected;
    };
    // The first row puts zeta before alpha, so a reader that sorted keys would fail it. Every
    // other shape, including a missing key, must collapse to an empty object, never to null or an
    // array.
    const Case cases[] = {
        {"object in server order", R"("additional_data": {"zeta": 1, "alpha": [true], "mid": null},)",
         R"({"zeta":1,"alpha":[true],"mid":null})"},
        {"empty list", R"("additional_data": [],)", "{}"},
        {"list with values", R"("additional_data": [1, 2],)", "{}"},
        {"null", R"("additional_data": null,)", "{}"},
        {"absent", "", "{}"},
        {"text", R"("additional_data": "x",)", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const StockItem item = StockItem::fromJson(parse(itemText(c.fragment)));
        // This is checked as well as the dump, so the fallback must be a real empty object and not
        // null or an array.
        EXPECT_TRUE(item.additionalData.is_object());
        EXPECT_EQ(item.additionalData.dump(), c.expected);
    }
}

TEST(StockItemReader, CoreDataDefaults) {
    // With only rfid given, and given as null, rfid and code read as empty text, while group,
    // soldout and, with an empty tail, status stay absent optionals. Null is accepted for rfid
    // here, whereas a number for rfid fails the read.
    const StockItem item = StockItem::fromJson(parse(itemText("", R"({"rfid": null})", "")));
    EXPECT_EQ(item.coreData.rfid, "");
    EXPECT_EQ(item.coreData.code, "");
    EXPECT_EQ(item.coreData.group, std::nullopt);
    EXPECT_EQ(item.coreData.soldout, std::nullopt);
    EXPECT_EQ(item.status, std::nullopt);
}

TEST(StockItemReader, CopyWithChangesOnlyTheStatus) {
    const StockItem item = StockItem::fromJson(parse(itemText("", R"({"rfid": "R"})", "")));
    // copyWith returns a new item; the last check proves the source keeps its absent status, so
    // the call does not change the item in place.
    const StockItem copy = item.copyWith(QStringLiteral("missing"));
    EXPECT_EQ(copy.status, "missing");
    EXPECT_EQ(copy.id, item.id);
    EXPECT_EQ(copy.coreData, item.coreData);
    EXPECT_EQ(copy.additionalData, item.additionalData);
    EXPECT_EQ(copy.timestamps, item.timestamps);
    EXPECT_EQ(item.status, std::nullopt);
}

// Every reply that must fail as a whole, one row per rule.
struct FailingReply {
    const char* label;
    // The read function throws its result away; only whether it raises JsonReadError matters.
    std::function<void(const Json&)> read;
    std::string text;
};

// Each fixed fragment is a bare key-value pair without surrounding braces, so the builders below
// can splice them into any reply.
const std::string kScan = R"("scan": {"id": 1, "code": "S-1", "user": {"id": 2, "name": "Ann"}, "created_at": "t"})";
const std::string kSummary = R"("summary": {"expected": 5, "match": 3, "missing": 2, "exceed": 1, "unknown": 0})";
const std::string kPagination =
    R"("pagination": {"current_page": 1, "per_page": 10, "total": 1, "last_page": 1, "from": 1, "to": 1})";
// kHead holds the response, meta and links parts shared by both paged replies; each test appends
// its own "data" part after it.
const std::string kHead = R"("response": {"status": "success", "message": "ok"},
    "meta": {"has_next_page": false, "count": 1, "per_page": 10, "total": 1}, "links": {})";

std::string details(const std::string& scan, const std::string& summary, const std::string& rest) {
    // A comma goes between scan and summary only when both are present, so leaving either one out
    // still gives valid JSON. groups and locations are always empty lists, and rest must begin
    // with its own comma. For example, details("", kSummary, "") gives {"summary": {...},
    // "groups": [], "locations": []}.
    return "{" + scan + (scan.empty() || summary.empty() ? "" : ", ") + summary + R"(, "groups": [], "locations": [])" +
           rest + "}";
}

std::string stocksBlock(const std::string& inner) {
    // inner supplies the keys after type and must not end with a comma, since the stocks object is
    // closed right after it. stocksBlock(kPagination) gives a stocks object with type and
    // pagination but no list.
    return details(kScan, kSummary, R"(, "stocks": {"type": "match", )" + inner + "}");
}

// Lambdas at namespace scope let several rows share a reader; each converts to the std::function
// in FailingReply.
auto readItem = [](const Json& j) { StockItem::fromJson(j); };
auto readDetails = [](const Json& j) { ScanDetailsData::fromJson(j); };
auto readFiltered = [](const Json& j) { FilteredStocksResponse::fromJson(j); };
auto readByStocks = [](const Json& j) { ByStocksResponse::fromJson(j); };

TEST(ScanResultReaders, RequiredKeysAbsentNullOrMistypedFailTheWholeReply) {
    // These rows fix the rules that hold throughout. An integer field rejects 3.0 even though it
    // equals a whole number. Null fails wherever the key is required. Text fields in items reject
    // numbers and booleans, and is_core must be a real boolean. One bad element in a nested list,
    // such as the second list item with "id": "x", fails the whole reply rather than being
    // skipped.
    const FailingReply cases[] = {
        {"item id 3.0", readItem,
         R"({"id": 3.0, "core_data": {}, "timestamps": {"created_at": "a", "updated_at": "b"}})"},
        {"item id null", readItem,
         R"({"id": null, "core_data": {}, "timestamps": {"created_at": "a", "updated_at": "b"}})"},
        {"item without core_data", readItem, R"({"id": 1, "timestamps": {"created_at": "a", "updated_at": "b"}})"},
        {"soldout as boolean", readItem, itemText("", R"({"soldout": true})", "")},
        {"rfid as number", readItem, itemText("", R"({"rfid": 5})", "")},
        {"status as number", readItem, itemText("", R"({})", R"("status": 1)")},
        {"timestamps without updated_at", readItem, R"({"id": 1, "core_data": {}, "timestamps": {"created_at": "a"}})"},
        {"created_at null", readItem,
         R"({"id": 1, "core_data": {}, "timestamps": {"created_at": null, "updated_at": "b"}})"},
        {"details without summary", readDetails, details(kScan, "", "")},
        {"details without scan", readDetails, details("", kSummary, "")},
        {"scan without created_at", readDetails,
         details(R"("scan": {"id": 1, "code": "S", "user": {"id": 2, "name": "A"}})", kSummary, "")},
        {"scan user without name", readDetails,
         details(R"("scan": {"id": 1, "code": "S", "user": {"id": 2}, "created_at": "t"})", kSummary, "")},
        {"summary count 3.0", readDetails,
         details(kScan, R"("summary": {"expected": 3.0, "match": 3, "missing": 2, "exceed": 1, "unknown": 0})", "")},
        {"groups null", readDetails, "{" + kScan + ", " + kSummary + R"(, "groups": null, "locations": []})"},
        {"group row without server_qty", readDetails,
         "{" + kScan + ", " + kSummary + R"(, "groups": [{"name": "G", "scan_qty": 1}], "locations": []})"},
        {"stocks as list", readDetails, details(kScan, kSummary, R"(, "stocks": [])")},
        {"headers as object", readDetails, stocksBlock(R"("headers": {}, "list": [], )" + kPagination)},
        {"header without is_core", readDetails,
         stocksBlock(R"("headers": [{"name": "N", "key": "k"}], "list": [], )" + kPagination)},
        {"header with is_core as text", readDetails,
         stocksBlock(R"("headers": [{"name": "N", "is_core": "true"}], "list": [], )" + kPagination)},
        {"stocks without list", readDetails, stocksBlock(kPagination)},
        {"stocks without type", readDetails,
         details(kScan, kSummary, R"(, "stocks": {"list": [], )" + kPagination + "}")},
        {"pagination with null from", readDetails,
         stocksBlock(
             R"("list": [], "pagination": {"current_page": 1, "per_page": 10, "total": 0, "last_page": 1, "from": null, "to": null})")},
        {"one bad item in the list", readDetails,
         stocksBlock(R"("list": [)" + itemText() + R"(, {"id": "x"}], )" + kPagination)},
        {"paged without response", readFiltered,
         R"({"meta": {"has_next_page": false, "count": 1, "per_page": 10, "total": 1}, "links": {}, "data": []})"},
        {"paged without links", readFiltered,
         R"({"response": {"status": "s", "message": "m"}, "meta": {"has_next_page": false, "count": 1, "per_page": 10, "total": 1}, "data": []})"},
        {"response without message", readFiltered,
         R"({"response": {"status": "s"}, "meta": {"has_next_page": false, "count": 1, "per_page": 10, "total": 1}, "links": {}})"},
        {"has_next_page as text", readFiltered,
         R"({"response": {"status": "s", "message": "m"}, "meta": {"has_next_page": "true", "count": 1, "per_page": 10, "total": 1}, "links": {}})"},
        {"meta count as text", readFiltered,
         R"({"response": {"status": "s", "message": "m"}, "meta": {"has_next_page": true, "count": "1", "per_page": 10, "total": 1}, "links": {}})"},
        {"link as number", readFiltered,
         R"({"response": {"status": "s", "message": "m"}, "meta": {"has_next_page": false, "count": 1, "per_page": 10, "total": 1}, "links": {"next": 2}})"},
        {"data element not an object", readFiltered, "{" + kHead + R"(, "data": [1]})"},
        {"stocks element bad", readFiltered, "{" + kHead + R"(, "data": {"stocks": [{"id": 1}]}})"},
        {"by-status stocks null", readByStocks, "{" + kHead + R"(, "data": {"stocks": null}})"},
        {"by-status stocks object", readByStocks, "{" + kHead + R"(, "data": {"stocks": {}}})"},
        {"by-status header without is_core", readByStocks, "{" + kHead + R"(, "data": {"headers": [{"key": "k"}]}})"},
        {"unknown rfids with a number", [](const Json& j) { UnknownRfidsResponse::fromJson(j); },
         R"({"response": {"status": "s", "message": "m"}, "data": ["E1", 2]})"},
        {"unknown rfids without data", [](const Json& j) { UnknownRfidsResponse::fromJson(j); },
         R"({"response": {"status": "s", "message": "m"}})"},
        {"scan data without code", [](const Json& j) { ScanData::fromJson(j); }, R"({"id": 4})"},
        {"scan data id 4.0", [](const Json& j) { ScanData::fromJson(j); }, R"({"id": 4.0, "code": "S"})"},
        {"summary row without name", [](const Json& j) { GroupSummaryItem::fromJson(j); }, R"({"matched": 1})"},
        {"summary row matched 2.0", [](const Json& j) { LocationSummaryItem::fromJson(j); },
         R"({"name": "A", "matched": 2.0})"},
        {"summary row fallback as text", [](const Json& j) { LocationSummaryItem::fromJson(j); },
         R"({"name": "A", "server_qty": "5"})"},
        {"summary row id as text", [](const Json& j) { GroupSummaryItem::fromJson(j); }, R"({"id": "1", "name": "A"})"},
        {"summary row list element not an object", [](const Json& j) { groupSummaryItemsFromPayload(j); },
         R"([{"name": "A"}, 3])"},
        {"status summary 3.0", [](const Json& j) { ScanStatusSummaryData::fromJson(j); }, R"({"matched": 3.0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // parse runs outside EXPECT_THROW, so text that does not parse makes the test error out
        // instead of passing as an expected failure.
        const Json value = parse(c.text);
        EXPECT_THROW(c.read(value), json::JsonReadError);
    }
}

TEST(ScanDetailsReader, ReadsAllPartsAndAnOptionalStocksBlock) {
    const std::string text =
        "{" + kScan + ", " + kSummary +
        R"(, "groups": [{"name": "G1", "scan_qty": 1, "server_qty": 2}],
        "locations": [{"name": "L1", "scan_qty": 3, "server_qty": 4}],
        "stocks": {"type": "match", "headers": [{"name": "Colour", "type": "text", "key": "color", "is_core": false}],
                   "list": [)" +
        itemText() +
        R"(], "pagination": {"current_page": 2, "per_page": 10, "total": 30, "last_page": 3, "from": 11, "to": 20}}})";
    const ScanDetailsData d = ScanDetailsData::fromJson(parse(text));
    EXPECT_EQ(d.scan.code, "S-1");
    EXPECT_EQ(d.scan.user.name, "Ann");
    EXPECT_EQ(d.summary.match, 3);
    EXPECT_EQ(d.summary.exceed, 1);
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].serverQty, 2);
    ASSERT_EQ(d.locations.size(), 1u);
    EXPECT_EQ(d.locations[0].scanQty, 3);
    ASSERT_TRUE(d.stocks.has_value());
    EXPECT_EQ(d.stocks->type, "match");
    ASSERT_EQ(d.stocks->headers.size(), 1u);
    EXPECT_EQ(d.stocks->headers[0].key, "color");
    ASSERT_EQ(d.stocks->list.size(), 1u);
    // The aggregate initializer follows the JSON key order current_page, per_page, total,
    // last_page, from, to, so 11 and 20 are from and to.
    EXPECT_EQ(d.stocks->pagination, (Pagination{2, 10, 30, 3, 11, 20}));

    // A missing stocks key and "stocks": null both give no stocks block. This differs from groups,
    // where null fails the whole reply.
    for (const std::string& rest : {std::string(), std::string(R"(, "stocks": null)")}) {
        SCOPED_TRACE(rest);
        EXPECT_EQ(ScanDetailsData::fromJson(parse(details(kScan, kSummary, rest))).stocks, std::nullopt);
    }
}

TEST(ScanDetailsReader, StocksBlockWithoutHeadersHasAnEmptyHeaderList) {
    // A missing headers key or null headers gives an empty header list. A headers object, by
    // contrast, fails the read in the failing-reply table.
    for (const std::string& headers : {std::string(), std::string(R"("headers": null, )")}) {
        const auto d = ScanDetailsData::fromJson(parse(stocksBlock(headers + R"("list": [], )" + kPagination)));
        ASSERT_TRUE(d.stocks.has_value());
        EXPECT_TRUE(d.stocks->headers.empty());
    }
}

TEST(StockHeaderReader, TakesTheTextFormOfAnyValue) {
    struct Case {
        const char* text;
        StockHeader expected;
    };
    // name, type and key take the text form of any JSON value: 12 becomes "12", false becomes
    // "false", 1.5 becomes "1.5". Null or a missing key gives nullopt.
    const Case cases[] = {
        {R"({"name": "Colour", "type": "text", "key": "color", "is_core": true})",
         {QStringLiteral("Colour"), QStringLiteral("text"), QStringLiteral("color"), true}},
        {R"({"name": 12, "type": false, "key": 1.5, "is_core": false})",
         {QStringLiteral("12"), QStringLiteral("false"), QStringLiteral("1.5"), false}},
        {R"({"name": null, "is_core": false})", {std::nullopt, std::nullopt, std::nullopt, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StockHeader::fromJson(parse(c.text)), c.expected);
    }
    // is_core alone stays strict: a missing key, null or a number all throw.
    for (const char* bad : {R"({"name": "N"})", R"({"is_core": null})", R"({"is_core": 1})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StockHeader::fromJson(parse(bad)), json::JsonReadError);
    }
}

// The two paged replies: which `data` shapes give which items and headers.
TEST(PagedStocksReaders, DataShapes) {
    const std::string header = R"({"name": "Size", "key": "size", "is_core": false})";
    // The second item has rfid E2, no additional_data and no status, so items of both shapes are
    // counted.
    const std::string two = itemText() + ", " + itemText("", R"({"rfid": "E2"})", "");
    struct Case {
        const char* label;
        std::string data;  // the "data" fragment, empty: key left out
        std::size_t filteredItems;
        std::size_t byStocksItems;
        std::size_t headers;
    };
    // data may be a plain list of items or an object with stocks and headers, and both readers
    // must give the same counts for every shape here. A headers value that is not a list gives
    // zero headers instead of failing, unlike in the scan details stocks block. Missing, null,
    // numeric and empty-object data all give empty results.
    const Case cases[] = {
        {"plain list of two", R"("data": [)" + two + "]", 2, 2, 0},
        {"stocks and headers", R"("data": {"stocks": [)" + two + R"(], "headers": [)" + header + "]}", 2, 2, 1},
        {"headers only", R"("data": {"headers": [)" + header + ", " + header + "]}", 0, 0, 2},
        {"headers not a list", R"("data": {"stocks": [], "headers": {"a": 1}})", 0, 0, 0},
        {"data absent", "", 0, 0, 0},
        {"data null", R"("data": null)", 0, 0, 0},
        {"data a number", R"("data": 5)", 0, 0, 0},
        {"empty object", R"("data": {})", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The comma before the data fragment is added only when a fragment exists, so the "data
        // absent" row still parses.
        const Json body = parse("{" + kHead + (c.data.empty() ? "" : ", " + c.data) + "}");
        const auto filtered = FilteredStocksResponse::fromJson(body);
        const auto byStocks = ByStocksResponse::fromJson(body);
        EXPECT_EQ(filtered.data.size(), c.filteredItems);
        EXPECT_EQ(byStocks.data.size(), c.byStocksItems);
        EXPECT_EQ(filtered.headers.size(), c.headers);
        EXPECT_EQ(byStocks.headers.size(), c.headers);
    }
}

TEST(PagedStocksReaders, StocksNullGivesNoItemsForTheFilteredList) {
    // stocks: null is the one shape where the two readers differ: the filtered reader yields no
    // items, while the by-stocks reader throws.
    const Json body = parse("{" + kHead + R"(, "data": {"stocks": null, "headers": []}})");
    EXPECT_TRUE(FilteredStocksResponse::fromJson(body).data.empty());
    EXPECT_THROW(ByStocksResponse::fromJson(body), json::JsonReadError);
}

TEST(PagedStocksReaders, MetaCountsAreAnyNumberAndLinksOptional) {
    // Unlike item ids, meta counts accept non-integral numbers, and links keys are optional.
    const Json body = parse(R"({"response": {"status": "success", "message": "ok"},
        "meta": {"has_next_page": true, "count": 10.0, "per_page": 10, "total": 25.9},
        "links": {"first": "f", "last": null, "next": "n"}, "data": []})");
    const auto r = FilteredStocksResponse::fromJson(body);
    EXPECT_EQ(r.response, (ResponseStatus{QStringLiteral("success"), QStringLiteral("ok")}));
    // total 25.9 reads as 25, so the fraction is dropped rather than rounded; count 10.0 reads as
    // 10.
    EXPECT_EQ(r.meta, (MetaData{true, 10, 10, 25}));
    EXPECT_EQ(r.links.first, "f");
    EXPECT_EQ(r.links.last, std::nullopt);
    // prev is missing from the text and last is null; both read as nullopt.
    EXPECT_EQ(r.links.prev, std::nullopt);
    EXPECT_EQ(r.links.next, "n");
}

TEST(PagedStocksWriters, WriteDataAsAPlainListWithoutHeaders) {
    const Json body = parse("{" + kHead + R"(, "data": {"stocks": [)" +
                            itemText(R"("additional_data": {"w": 2},)", R"({"rfid": "R", "code": "C"})") +
                            R"(], "headers": [{"key": "k", "is_core": true}]}})");
    const std::string item =
        R"({"id":7,"core_data":{"rfid":"R","code":"C","group":null,"location":null,"image":null,"soldout":null},)"
        R"("additional_data":{"w":2},"timestamps":{"created_at":"2024-01-01","updated_at":"2024-01-02"})";
    const std::string head =
        R"({"response":{"status":"success","message":"ok"},"meta":{"has_next_page":false,"count":1,"per_page":10,"total":1},)";
    const std::string links = R"("links":{"first":null,"last":null,"prev":null,"next":null}})";
    // Although the data was read from an object with headers, each writer emits data as a plain
    // list with no headers key. It writes every core_data key, with null for each one not given,
    // and all four links keys as null. Keys come out in the order id, core_data, additional_data,
    // timestamps, status.
    EXPECT_EQ(FilteredStocksResponse::fromJson(body).toJson().dump(),
              head + R"("data":[)" + item + R"(,"status":"matched"}],)" + links);
    // The by-stocks reply writes the same item without its status key, while the filtered reply
    // keeps "status":"matched".
    EXPECT_EQ(ByStocksResponse::fromJson(body).toJson().dump(), head + R"("data":[)" + item + "}]," + links);
}

TEST(UnknownRfidsReader, ReadsTheCodesAndWritesThemBack) {
    const char* text = R"({"response": {"status": "success", "message": "ok"}, "data": ["E1", "E2"]})";
    const auto r = UnknownRfidsResponse::fromJson(parse(text));
    EXPECT_EQ(r.data, (QStringList{"E1", "E2"}));
    // The round trip writes response before data and keeps the codes in their read order.
    EXPECT_EQ(r.toJson().dump(), R"({"response":{"status":"success","message":"ok"},"data":["E1","E2"]})");
}

TEST(ScanDataReader, ReadsIdAndCode) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly; an exact match shows the
    // id is read as an integer without passing through double.
    EXPECT_EQ(ScanData::fromJson(parse(R"({"id": 9007199254740993, "code": "SC-1"})")),
              (ScanData{9007199254740993LL, QStringLiteral("SC-1")}));
}

TEST(SummaryRowReader, CountsFallBackToTheOlderKeysThenZero) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> id;
        std::int64_t matched;
        std::int64_t expected;
    };
    // matched comes from "matched", else "scan_qty", else 0; expected comes from "expected", else
    // "server_qty", else 0; null counts as missing. Row two: matched 2 wins over scan_qty 3, and
    // with neither expected key present expected is 0. Row four: a null matched falls back to
    // scan_qty 6, and expected 8 wins over server_qty 9.
    const Case cases[] = {
        {R"({"name": "A", "scan_qty": 3, "server_qty": 5})", std::nullopt, 3, 5},
        {R"({"name": "A", "matched": 2, "scan_qty": 3})", std::nullopt, 2, 0},
        {R"({"name": "A"})", std::nullopt, 0, 0},
        {R"({"id": 4, "name": "A", "matched": null, "scan_qty": 6, "expected": 8, "server_qty": 9})", 4, 6, 8},
        {R"({"id": null, "name": "A", "matched": null, "scan_qty": null})", std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto group = GroupSummaryItem::fromJson(parse(c.text));
        EXPECT_EQ(group.name, "A");
        EXPECT_EQ(group.id, c.id);
        EXPECT_EQ(group.matched, c.matched);
        EXPECT_EQ(group.expected, c.expected);
        // Both row types compare equal through the AreaSummaryItem base, so the location reader
        // must follow the same fallbacks as the group reader.
        EXPECT_EQ(static_cast<const AreaSummaryItem&>(LocationSummaryItem::fromJson(parse(c.text))), group);
    }
}

TEST(SummaryRowReader, PayloadListOrNothing) {
    // Only a JSON list gives rows. An object, null, text or an empty list all give an empty result
    // without throwing, although a list holding a non-object element throws.
    EXPECT_EQ(locationSummaryItemsFromPayload(parse(R"([{"name": "A"}, {"name": "B", "matched": 1}])")).size(), 2u);
    for (const char* other : {R"({"name": "A"})", "null", "\"x\"", "[]"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(groupSummaryItemsFromPayload(parse(other)).empty());
    }
}

TEST(StatusSummaryReader, AbsentOrNullCountsAreZero) {
    // Reading "{}" must equal a default-constructed value, so every count defaults to zero. The
    // second case shows the field order expected, matched, missing, exceeded, unknown, with the
    // null missing read as 0.
    EXPECT_EQ(ScanStatusSummaryData::fromJson(parse("{}")), ScanStatusSummaryData{});
    EXPECT_EQ(ScanStatusSummaryData::fromJson(
                  parse(R"({"expected": 10, "matched": 6, "missing": null, "exceeded": 2, "unknown": 1})")),
              (ScanStatusSummaryData{10, 6, 0, 2, 1}));
}

TEST(ScanRequestWriter, WritesKeysInOrderWithNullKeyword) {
    ScanRequest request;
    request.stockTakingId = 12;
    request.rfids = QStringList{"E200A", "E200B"};
    // Keys are written in a fixed order. Empty id lists are written as [] and an unset keyword as
    // null, never left out.
    EXPECT_EQ(request.toJson().dump(),
              R"({"stock_taking_id":12,"group_ids":[],"location_ids":[],"keyword":null,"rfids":["E200A","E200B"]})");

    request.groupIds = {3, 1};
    request.locationIds = {9};
    request.keyword = QStringLiteral("shoe");
    // group_ids keeps the given order [3,1] rather than sorting it.
    EXPECT_EQ(
        request.toJson().dump(),
        R"({"stock_taking_id":12,"group_ids":[3,1],"location_ids":[9],"keyword":"shoe","rfids":["E200A","E200B"]})");
}

TEST(ItemStatusNames, TypeTextAndTextForm) {
    const std::pair<ItemStatus, const char*> cases[] = {
        {ItemStatus::match, "match"}, {ItemStatus::missing, "missing"}, {ItemStatus::exceed, "exceed"}};
    for (const auto& [status, name] : cases) {
        EXPECT_EQ(itemStatusName(status), name);
        // itemStatusName gives the bare name, while toString prefixes it with "ItemStatus.".
        EXPECT_EQ(toString(status), QStringLiteral("ItemStatus.") + name);
    }
    // kItemStatuses must begin with match and end with exceed.
    EXPECT_EQ(kItemStatuses.front(), ItemStatus::match);
    EXPECT_EQ(kItemStatuses.back(), ItemStatus::exceed);
}

}  // namespace
}  // namespace stocura::results
