// Audits: the expected codes of a selection, scan creation with the result
// rule, the result lists and summaries, unknown codes and the export.
#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <map>

#include "audit/result_rule.h"
#include "audit/selection.h"
#include "audit/xlsx_export.h"
#include "http/paging.h"
#include "http/router.h"
#include "import/stock_import.h"
#include "store/clock.h"
#include "store/scan_store.h"
#include "store/stock_store.h"

namespace stocura::standin {

namespace {

// One scan_items row as read back: its stored status, plus the group and location id and name
// copied when the scan was made, each empty when the stock had none.
struct ScanItem {
    std::string status;
    std::optional<std::int64_t> groupId;
    std::optional<std::string> groupName;
    std::optional<std::int64_t> locationId;
    std::optional<std::string> locationName;
    Json item;  // the stock as it was when the scan was made, with its status
};

// What to list of a scan's items.
struct ItemFilter {
    // Each unset field leaves that column unfiltered.
    std::optional<std::string> status;
    std::optional<std::int64_t> groupId;
    std::optional<std::int64_t> locationId;
};

// Each optional filter is written as (?N IS NULL OR column = ?N), and SQLite treats an unbound
// parameter as NULL, so leaving a filter unset skips its bind and turns that test off; for
// example, {status = "missing"} binds only ?2. Rows come back in the position order createScan
// wrote.
std::vector<ScanItem> loadItems(SQLite::Database& db, std::int64_t scanId, const ItemFilter& filter) {
    SQLite::Statement query(db,
                            "SELECT status, group_id, group_name, location_id, location_name, item FROM scan_items "
                            "WHERE scan_id = ?1 AND (?2 IS NULL OR status = ?2) AND (?3 IS NULL OR group_id = ?3) "
                            "AND (?4 IS NULL OR location_id = ?4) ORDER BY position");
    query.bind(1, scanId);
    if (filter.status) query.bind(2, *filter.status);
    if (filter.groupId) query.bind(3, *filter.groupId);
    if (filter.locationId) query.bind(4, *filter.locationId);
    std::vector<ScanItem> out;
    while (query.executeStep()) {
        ScanItem item;
        item.status = query.getColumn(0).getString();
        if (!query.getColumn(1).isNull()) item.groupId = query.getColumn(1).getInt64();
        if (!query.getColumn(2).isNull()) item.groupName = query.getColumn(2).getString();
        if (!query.getColumn(3).isNull()) item.locationId = query.getColumn(3).getInt64();
        if (!query.getColumn(4).isNull()) item.locationName = query.getColumn(4).getString();
        item.item = Json::parse(query.getColumn(5).getString());
        // The row's status is written into the item JSON, overriding any "status" key the stored
        // stock carried, so lists and exports see it.
        item.item["status"] = item.status;
        out.push_back(std::move(item));
    }
    return out;
}

// Throws the same "Scan" not-found error whether the id does not exist or belongs to another user.
std::int64_t requireOwnScan(RequestContext& context) {
    const std::int64_t id = context.pathId(0, "Scan");
    SQLite::Statement query(context.db(), "SELECT 1 FROM scans WHERE id = ? AND user_id = ?");
    query.bind(1, id);
    query.bind(2, context.userId());
    if (!query.executeStep()) throw RequestError::notFound("Scan");
    return id;
}

// Returns the stock headers stored on the scan when it was created, not the stock taking's current
// ones.
Json scanHeaders(SQLite::Database& db, std::int64_t scanId) {
    SQLite::Statement query(db, "SELECT stock_headers FROM scans WHERE id = ?");
    query.bind(1, scanId);
    query.executeStep();
    return Json::parse(query.getColumn(0).getString());
}

// "match"/"matched" and the like to the stored status; none for every status.
std::optional<std::string> statusOfType(RequestContext& context, ValidationErrors& errors) {
    // An unrecognised value such as "extra" records a validation error, and its nullopt never
    // reaches a query because every caller throws on errors first.
    const auto type = context.query("type");
    if (!type || type->empty() || *type == "all") return std::nullopt;
    if (*type == "match" || *type == "matched") return "matched";
    if (*type == "missing") return "missing";
    if (*type == "exceed" || *type == "exceeded") return "exceeded";
    errors.add("type", "The selected type is invalid.");
    return std::nullopt;
}

// page runs from 1 to INT32_MAX; per_page defaults to the caller's value and is capped at
// Page::kMaxPerPage, with errors gathered for the caller to throw.
Page pageOf(RequestContext& context, std::int64_t defaultPerPage, ValidationErrors& errors) {
    Page page;
    page.page = context.queryInteger("page", 1, 1, INT32_MAX, errors);
    page.perPage = context.queryInteger("per_page", defaultPerPage, 1, Page::kMaxPerPage, errors);
    return page;
}

// total is set before the slice is taken, and the loop indexes items directly, so it relies on
// offset() + count() never going past items.size().
Json pageOfItems(const std::vector<ScanItem>& items, Page& page) {
    page.total = static_cast<std::int64_t>(items.size());
    Json list = Json::array();
    for (std::int64_t i = page.offset(); i < page.offset() + page.count(); ++i)
        list.push_back(items[static_cast<size_t>(i)].item);
    return list;
}

// An absent keyword becomes the empty string.
Selection selectionFromQuery(RequestContext& context, ValidationErrors& errors) {
    Selection selection;
    selection.groupIds = context.queryIds("group_ids", errors);
    selection.locationIds = context.queryIds("location_ids", errors);
    selection.keyword = context.query("keyword").value_or("");
    return selection;
}

// Lists the RFID codes of the stocks in the chosen selection, which a scan of that selection is
// expected to find, after checking that the stock taking is the user's and that every requested
// group and location belongs to it.
Reply expectedCodes(RequestContext& context) {
    ValidationErrors errors;
    // Absence gets its own "required" message here; queryInteger is then given 0 as its default.
    if (!context.query("stock_taking_id")) errors.add("stock_taking_id", "The stock taking id field is required.");
    const std::int64_t stockTakingId = context.queryInteger("stock_taking_id", 0, 1, INT64_MAX, errors);
    const Selection selection = selectionFromQuery(context, errors);
    errors.throwIfAny();
    requireOwnStockTaking(context.db(), context.userId(), stockTakingId);
    requireGroupsOf(context.db(), stockTakingId, selection.groupIds);
    requireLocationsOf(context.db(), stockTakingId, selection.locationIds);
    Json codes = Json::array();
    for (const auto& stock : loadStocks(context.db(), stockTakingId))
        if (selection.includes(stock) && !normalizeCode(stock.rfid).empty()) codes.push_back(stock.rfid);
    const size_t total = codes.size();
    return Reply::envelope("Expected RFIDs retrieved successfully.", {{"rfids", codes}, {"total", total}});
}

// Marks each stock of the stock taking as in or out of the selection, lets applyResultRule compare
// that list with the scanned codes, then stores the scan, one item per outcome entry and the
// unknown codes.
Reply createScan(RequestContext& context) {
    const Json body = context.jsonBody();
    ValidationErrors errors;
    BodyFields fields(body, errors);
    const auto stockTakingId = fields.requiredInteger("stock_taking_id");
    const auto groupIds = fields.integerList("group_ids", false);
    const auto locationIds = fields.integerList("location_ids", false);
    const auto keyword = fields.optionalText("keyword");
    const auto rfids = fields.textList("rfids", true);
    errors.throwIfAny();
    requireOwnStockTaking(context.db(), context.userId(), *stockTakingId);
    requireGroupsOf(context.db(), *stockTakingId, *groupIds);
    requireLocationsOf(context.db(), *stockTakingId, *locationIds);

    Selection selection{*groupIds, *locationIds, keyword.value_or("")};
    const auto stocks = loadStocks(context.db(), *stockTakingId);
    std::vector<RuleStock> ruleStocks;
    for (const auto& stock : stocks) ruleStocks.push_back({stock.rfid, selection.includes(stock)});
    const RuleOutcome outcome = applyResultRule(ruleStocks, *rfids);

    // code starts as '' because it is derived from the row id, which only exists after this
    // insert.
    SQLite::Statement insert(context.db(),
                             "INSERT INTO scans(user_id, stock_taking_id, code, keyword, group_ids, location_ids, "
                             "stock_headers, created_at) VALUES (?, ?, '', ?, ?, ?, ?, ?)");
    insert.bind(1, context.userId());
    insert.bind(2, *stockTakingId);
    // bind with no value stores NULL, so an absent keyword is kept as NULL while the selection
    // above uses "".
    if (keyword)
        insert.bind(3, *keyword);
    else
        insert.bind(3);
    // Group and location ids are stored as JSON arrays, for example [3,7].
    insert.bind(4, Json(*groupIds).dump());
    insert.bind(5, Json(*locationIds).dump());
    // Snapshots the stock taking's headers now, so later lists and the export use the columns as
    // they were when scanning.
    insert.bind(6, stockHeadersJson(context.db(), *stockTakingId).dump());
    insert.bind(7, nowIso());
    insert.exec();
    const std::int64_t scanId = context.db().getLastInsertRowid();
    char code[32];
    // The width is a minimum: id 7 gives "SC-0007", id 12345 gives "SC-12345"; 32 bytes fit "SC-",
    // any long long and the terminator.
    std::snprintf(code, sizeof code, "SC-%04lld", static_cast<long long>(scanId));
    SQLite::Statement name(context.db(), "UPDATE scans SET code = ? WHERE id = ?");
    name.bind(1, code);
    name.bind(2, scanId);
    name.exec();

    SQLite::Statement item(context.db(),
                           "INSERT INTO scan_items(scan_id, position, stock_id, status, group_id, group_name, "
                           "location_id, location_name, item) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Positions follow the outcome order and are what loadItems sorts by.
    std::int64_t position = 0;
    for (const auto& entry : outcome.items) {
        const StockRow& stock = stocks[entry.stock];
        item.bind(1, scanId);
        item.bind(2, position++);
        item.bind(3, stock.id);
        item.bind(4, statusText(entry.status));
        if (stock.groupId)
            item.bind(5, *stock.groupId);
        else
            item.bind(5);
        if (stock.groupName)
            item.bind(6, *stock.groupName);
        else
            item.bind(6);
        if (stock.locationId)
            item.bind(7, *stock.locationId);
        else
            item.bind(7);
        if (stock.locationName)
            item.bind(8, *stock.locationName);
        else
            item.bind(8);
        // The item JSON is a copy of the stock now, so later edits to the stock do not change this
        // scan's results.
        item.bind(9, stockItemJson(stock).dump());
        item.exec();
        // reset lets the statement run again for the next entry; every parameter is bound again on
        // each pass.
        item.reset();
    }
    SQLite::Statement unknown(context.db(), "INSERT INTO scan_unknown(scan_id, position, rfid) VALUES (?, ?, ?)");
    // Unknown codes number their own positions from 0 in the order applyResultRule returned them.
    position = 0;
    for (const auto& rfid : outcome.unknown) {
        unknown.bind(1, scanId);
        unknown.bind(2, position++);
        unknown.bind(3, rfid);
        unknown.exec();
        unknown.reset();
    }
    return Reply::envelope("Scan created successfully.", {{"id", scanId}, {"code", code}});
}

// Per group (or location) of the scan's items: id, name, expected, matched, missing, exceeded.
struct Tally {
    std::int64_t id = 0;
    std::string name;
    std::int64_t matched = 0, missing = 0, exceeded = 0;
};

// Groups items by (name, id), so the result is ordered by name and then by id, and two groups
// sharing a name stay separate. Items without an id or name are skipped; for example, matched and
// missing items in group 1 "A" plus an exceeded item in group 2 "B" give A{matched 1, missing 1}
// and B{exceeded 1}.
std::vector<Tally> tallyBy(const std::vector<ScanItem>& items, bool byGroup) {
    std::map<std::pair<std::string, std::int64_t>, Tally> tallies;
    for (const auto& item : items) {
        const auto& id = byGroup ? item.groupId : item.locationId;
        const auto& name = byGroup ? item.groupName : item.locationName;
        if (!id || !name) continue;
        Tally& tally = tallies[{*name, *id}];
        tally.id = *id;
        tally.name = *name;
        (item.status == "matched" ? tally.matched : item.status == "missing" ? tally.missing : tally.exceeded)++;
    }
    std::vector<Tally> out;
    for (auto& [key, tally] : tallies) out.push_back(tally);
    return out;
}

// Builds the scan header, the counts from countScan, per-group and per-location rows from all
// items, and one page of items filtered by type; the summaries always use the unfiltered list.
Reply details(RequestContext& context) {
    const std::int64_t scanId = requireOwnScan(context);
    ValidationErrors errors;
    const auto status = statusOfType(context, errors);
    Page page = pageOf(context, 100, errors);
    errors.throwIfAny();
    SQLite::Statement scan(context.db(),
                           "SELECT s.code, s.created_at, u.id, u.name FROM scans s JOIN users u ON u.id = s.user_id "
                           "WHERE s.id = ?");
    scan.bind(1, scanId);
    scan.executeStep();
    const ScanCounts counts = countScan(context.db(), scanId);
    const auto all = loadItems(context.db(), scanId, {});
    auto summaryRows = [&](bool byGroup) {
        Json rows = Json::array();
        for (const auto& tally : tallyBy(all, byGroup))
            rows.push_back(
                {{"name", tally.name}, {"scan_qty", tally.matched}, {"server_qty", tally.matched + tally.missing}});
        return rows;
    };
    const auto listed = loadItems(context.db(), scanId, {status, std::nullopt, std::nullopt});
    Json data;
    data["scan"] = {{"id", scanId},
                    {"code", scan.getColumn(0).getString()},
                    {"user", {{"id", scan.getColumn(2).getInt64()}, {"name", scan.getColumn(3).getString()}}},
                    {"created_at", scan.getColumn(1).getString()}};
    data["summary"] = {{"expected", counts.expected},
                       {"match", counts.matched},
                       {"missing", counts.missing},
                       {"exceed", counts.exceeded},
                       {"unknown", counts.unknown}};
    data["groups"] = summaryRows(true);
    data["locations"] = summaryRows(false);
    Json list = pageOfItems(listed, page);
    // Echoes the raw query text, so a request with type=match shows "match" rather than the stored
    // "matched".
    data["stocks"] = {{"type", context.query("type").value_or("all")},
                      {"headers", scanHeaders(context.db(), scanId)},
                      {"list", list},
                      {"pagination", page.pagination()}};
    return Reply::envelope("Scan details retrieved successfully.", data);
}

// Reads the scan id from the path again without an ownership check, so each caller must have run
// requireOwnScan first. The body is built by hand so it can carry meta and links beside the data.
Reply pagedItems(RequestContext& context, const ItemFilter& filter, Page page, const std::string& path) {
    const std::int64_t scanId = context.pathId(0, "Scan");
    const auto items = loadItems(context.db(), scanId, filter);
    Json list = pageOfItems(items, page);
    Json body;
    body["response"] = {{"status", "success"}, {"message", "Stocks retrieved successfully."}};
    body["meta"] = page.meta();
    body["links"] = page.links(context.publicBase(), path);
    body["data"] = {{"stocks", list}, {"headers", scanHeaders(context.db(), scanId)}};
    return Reply::json(body);
}

// group_id and location_id are both optional and combine when both are given; each must belong to
// the scan's stock taking, which is read from the scan row. Pages default to 10 items.
Reply stocksByLocationOrGroup(RequestContext& context) {
    const std::int64_t scanId = requireOwnScan(context);
    ValidationErrors errors;
    ItemFilter filter;
    if (context.query("group_id")) filter.groupId = context.queryInteger("group_id", 0, 1, INT64_MAX, errors);
    if (context.query("location_id")) filter.locationId = context.queryInteger("location_id", 0, 1, INT64_MAX, errors);
    const Page page = pageOf(context, 10, errors);
    errors.throwIfAny();
    SQLite::Statement taking(context.db(), "SELECT stock_taking_id FROM scans WHERE id = ?");
    taking.bind(1, scanId);
    taking.executeStep();
    const std::int64_t stockTakingId = taking.getColumn(0).getInt64();
    if (filter.groupId) requireGroupsOf(context.db(), stockTakingId, {*filter.groupId});
    if (filter.locationId) requireLocationsOf(context.db(), stockTakingId, {*filter.locationId});
    return pagedItems(context, filter, page,
                      "/api/scans/" + std::to_string(scanId) + "/by-locations-and-groups/stocks");
}

// Lists the scan's items of one status, or all of them, 100 per page by default.
Reply stocksByType(RequestContext& context) {
    const std::int64_t scanId = requireOwnScan(context);
    ValidationErrors errors;
    ItemFilter filter;
    filter.status = statusOfType(context, errors);
    const Page page = pageOf(context, 100, errors);
    errors.throwIfAny();
    return pagedItems(context, filter, page, "/api/scans/" + std::to_string(scanId) + "/by-stocks/stocks");
}

std::vector<std::string> unknownCodes(SQLite::Database& db, std::int64_t scanId) {
    SQLite::Statement query(db, "SELECT rfid FROM scan_unknown WHERE scan_id = ? ORDER BY position");
    query.bind(1, scanId);
    std::vector<std::string> out;
    while (query.executeStep()) out.push_back(query.getColumn(0).getString());
    return out;
}

// data is a bare array of the unknown codes in the order they were stored.
Reply unknownRfids(RequestContext& context) {
    const std::int64_t scanId = requireOwnScan(context);
    Json body;
    body["response"] = {{"status", "success"}, {"message", "Unknown RFIDs retrieved successfully."}};
    body["data"] = unknownCodes(context.db(), scanId);
    return Reply::json(body);
}

// expected is matched plus missing and exceeded is reported apart; for 4 matched, 1 missing and 2
// exceeded, expected is 5.
Reply summary(RequestContext& context, bool byGroup) {
    const std::int64_t scanId = requireOwnScan(context);
    Json rows = Json::array();
    for (const auto& tally : tallyBy(loadItems(context.db(), scanId, {}), byGroup))
        rows.push_back({{"id", tally.id},
                        {"name", tally.name},
                        {"expected", tally.matched + tally.missing},
                        {"matched", tally.matched},
                        {"missing", tally.missing},
                        {"exceeded", tally.exceeded}});
    return Reply::envelope(
        byGroup ? "Group summary retrieved successfully." : "Location summary retrieved successfully.", rows);
}

Reply statusSummary(RequestContext& context) {
    const ScanCounts counts = countScan(context.db(), requireOwnScan(context));
    return Reply::envelope("Status summary retrieved successfully.", {{"expected", counts.expected},
                                                                      {"matched", counts.matched},
                                                                      {"missing", counts.missing},
                                                                      {"exceeded", counts.exceeded},
                                                                      {"unknown", counts.unknown}});
}

// Null gives an empty cell and strings are written without quotes; other values use their JSON
// text, so 12 becomes "12" and true becomes "true".
std::string cellText(const Json& value) {
    if (value.is_null()) return {};
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The columns of a scan's export, under the file's titles: stock code and
// RFID, group and location when mapped, the other shown columns in their
// order, the sold-out column when mapped; then the status.
struct ExportColumn {
    std::string title;
    bool core = false;
    std::string key;  // of core_data or additional_data
};

// coreTitle returns the name of the core header with the given key, or else the fallback. Stock
// code and RFID therefore always appear, under default titles when unmapped, while group, location
// and soldout appear only when mapped. Every header must carry a boolean is_core, since get<bool>
// reads it. For example, core code "SKU", core group "Dept" and extra "Colour" give SKU, RFID
// code, Dept, Colour.
std::vector<ExportColumn> exportColumns(const Json& headers) {
    auto coreTitle = [&](const char* key, const char* fallback) -> std::optional<std::string> {
        for (const auto& header : headers)
            if (header["is_core"].get<bool>() && header["key"] == key) return header["name"].get<std::string>();
        if (fallback) return std::string(fallback);
        return std::nullopt;
    };
    std::vector<ExportColumn> columns;
    static const std::pair<const char*, const char*> kLeading[] = {
        {"code", "Stock code"}, {"rfid", "RFID code"}, {"group", nullptr}, {"location", nullptr}};
    for (const auto& [key, fallback] : kLeading)
        if (const auto title = coreTitle(key, fallback)) columns.push_back({*title, true, key});
    for (const auto& header : headers)
        if (!header["is_core"].get<bool>())
            columns.push_back({header["name"].get<std::string>(), false, header["key"].get<std::string>()});
    if (const auto soldout = coreTitle("soldout", nullptr)) columns.push_back({*soldout, true, "soldout"});
    return columns;
}

// Each row takes core columns from core_data and the others from additional_data, and leaves a
// cell empty when the key is missing. The extra "Status" title matches the status cell appended to
// every row. A scan coded SC-0007 downloads as scan_SC-0007.xlsx.
Reply exportScan(RequestContext& context) {
    const std::int64_t scanId = requireOwnScan(context);
    const std::vector<ExportColumn> columns = exportColumns(scanHeaders(context.db(), scanId));
    std::vector<std::string> titles;
    for (const auto& column : columns) titles.push_back(column.title);
    titles.push_back("Status");
    // Each title once, though a shown column be titled "Status".
    titles = normaliseHeaders(titles);
    std::vector<std::vector<std::string>> rows;
    for (const auto& item : loadItems(context.db(), scanId, {})) {
        std::vector<std::string> row;
        for (const auto& column : columns) {
            const Json& values = item.item[column.core ? "core_data" : "additional_data"];
            row.push_back(values.contains(column.key) ? cellText(values[column.key]) : std::string());
        }
        row.push_back(item.status);
        rows.push_back(std::move(row));
    }
    SQLite::Statement scan(context.db(), "SELECT code, created_at FROM scans WHERE id = ?");
    scan.bind(1, scanId);
    scan.executeStep();
    Reply reply;
    reply.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    reply.body = writeResultWorkbook(titles, rows, unknownCodes(context.db(), scanId),
                                     secondsOfIso(scan.getColumn(1).getString()));
    reply.headers.push_back(
        {"Content-Disposition", "attachment; filename=\"scan_" + scan.getColumn(0).getString() + ".xlsx\""});
    return reply;
}
}  // namespace

// The ([0-9]+) group in each path is the id that pathId(0) reads, and both summary routes share
// one handler that is told which grouping to use.
void addScanRoutes(Router& router) {
    using A = Router::Access;
    router.add("GET", "/api/scans/get-rfids", A::SignedIn, expectedCodes);
    router.add("POST", "/api/scans", A::SignedIn, createScan);
    router.add("GET", "/api/scans/([0-9]+)", A::SignedIn, details);
    router.add("GET", "/api/scans/([0-9]+)/by-locations-and-groups/stocks", A::SignedIn, stocksByLocationOrGroup);
    router.add("GET", "/api/scans/([0-9]+)/by-stocks/stocks", A::SignedIn, stocksByType);
    router.add("GET", "/api/scans/([0-9]+)/unknown-rfids", A::SignedIn, unknownRfids);
    router.add("GET", "/api/scans/([0-9]+)/group-summary", A::SignedIn,
               [](RequestContext& c) { return summary(c, true); });
    router.add("GET", "/api/scans/([0-9]+)/location-summary", A::SignedIn,
               [](RequestContext& c) { return summary(c, false); });
    router.add("GET", "/api/scans/([0-9]+)/status-summary", A::SignedIn, statusSummary);
    router.add("GET", "/api/scans/([0-9]+)/export", A::SignedIn, exportScan);
}

}  // namespace stocura::standin
