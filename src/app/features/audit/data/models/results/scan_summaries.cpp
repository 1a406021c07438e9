/*
 * Reads the summary replies of a scan. Group and location lists share one template that turns each
 * array element into a row through AreaSummaryItem::fromJson. The status counts are read
 * separately, with every missing count set to zero.
 */
#include "features/audit/data/models/results/scan_summaries.h"

#include "core/data/json/json_int64.h"

namespace stocura::results {

namespace {
// The first of the two keys that holds a value, else 0; it must be an integer.
std::int64_t countWithFallback(const json::ObjectReader& json, const std::string& key, const std::string& fallback) {
    // Example: {"scan_qty": 4} gives 4; {"matched": 2, "scan_qty": 4} gives 2, because the first
    // key wins; neither key gives 0.
    if (json.has(key)) return json::requiredInt64Of(json, key);
    if (json.has(fallback)) return json::requiredInt64Of(json, fallback);
    return 0;
}

std::int64_t countOrZero(const json::ObjectReader& json, const std::string& key) {
    // Unlike the fallback reader, this takes a single key and never fails on absence.
    return json::optionalInt64Of(json, key).value_or(0);
}

template <class Row>
std::vector<Row> rowsFromPayload(const json::Json& payload) {
    // An object, a string or null payload gives an empty list instead of an error.
    if (!payload.is_array()) return {};
    std::vector<Row> rows;
    rows.reserve(payload.size());
    // Each element is labelled "$.data[i]" for error paths; the third element, for example, is
    // "$.data[2]".
    for (std::size_t i = 0; i < payload.size(); ++i)
        rows.push_back(Row::fromJson(json::ObjectReader(payload[i], "$.data[" + std::to_string(i) + "]")));
    return rows;
}
}  // namespace

// Only the name is required; a row without "id" keeps no id and so has no stock sheet to open.
AreaSummaryItem AreaSummaryItem::fromJson(const json::ObjectReader& json) {
    AreaSummaryItem item;
    item.id = json::optionalInt64Of(json, "id");
    item.name = json.requiredString("name");
    item.matched = countWithFallback(json, "matched", "scan_qty");
    item.expected = countWithFallback(json, "expected", "server_qty");
    return item;
}

std::vector<GroupSummaryItem> groupSummaryItemsFromPayload(const json::Json& payload) {
    return rowsFromPayload<GroupSummaryItem>(payload);
}

std::vector<LocationSummaryItem> locationSummaryItemsFromPayload(const json::Json& payload) {
    return rowsFromPayload<LocationSummaryItem>(payload);
}

ScanStatusSummaryData ScanStatusSummaryData::fromJson(const json::ObjectReader& json) {
    ScanStatusSummaryData d;
    d.expected = countOrZero(json, "expected");
    d.matched = countOrZero(json, "matched");
    d.missing = countOrZero(json, "missing");
    d.exceeded = countOrZero(json, "exceeded");
    d.unknown = countOrZero(json, "unknown");
    return d;
}

}  // namespace stocura::results
