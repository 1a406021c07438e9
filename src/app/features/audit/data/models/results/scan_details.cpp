/*
 * Reads the scan-details reply into its records; these types are only read, never written. Each
 * fromJson takes an ObjectReader and fills one record field by field, reading nested objects and
 * lists through the same reader so that element errors carry their path. Integer fields all go
 * through requiredInt64Of. Only the top-level `stocks` object and the `headers` list inside it may
 * be absent.
 */
#include "features/audit/data/models/results/scan_details.h"

#include "core/data/json/json_int64.h"

namespace stocura::results {

using json::requiredInt64Of;

ScanUser ScanUser::fromJson(const json::ObjectReader& json) {
    return ScanUser{requiredInt64Of(json, "id"), json.requiredString("name")};
}

ScanInfo ScanInfo::fromJson(const json::ObjectReader& json) {
    ScanInfo info;
    info.id = requiredInt64Of(json, "id");
    info.code = json.requiredString("code");
    info.user = json.requiredObject<ScanUser>("user", &ScanUser::fromJson);
    info.createdAt = json.requiredString("created_at");
    return info;
}

ScanSummary ScanSummary::fromJson(const json::ObjectReader& json) {
    ScanSummary s;
    // All five summary counts are required.
    s.expected = requiredInt64Of(json, "expected");
    s.match = requiredInt64Of(json, "match");
    s.missing = requiredInt64Of(json, "missing");
    s.exceed = requiredInt64Of(json, "exceed");
    s.unknown = requiredInt64Of(json, "unknown");
    return s;
}

AreaSummary AreaSummary::fromJson(const json::ObjectReader& json) {
    AreaSummary s;
    s.name = json.requiredString("name");
    s.scanQty = requiredInt64Of(json, "scan_qty");
    s.serverQty = requiredInt64Of(json, "server_qty");
    return s;
}

Pagination Pagination::fromJson(const json::ObjectReader& json) {
    Pagination p;
    // All six pagination numbers are required.
    p.currentPage = requiredInt64Of(json, "current_page");
    p.perPage = requiredInt64Of(json, "per_page");
    p.total = requiredInt64Of(json, "total");
    p.lastPage = requiredInt64Of(json, "last_page");
    p.from = requiredInt64Of(json, "from");
    p.to = requiredInt64Of(json, "to");
    return p;
}

StocksData StocksData::fromJson(const json::ObjectReader& json) {
    StocksData d;
    d.type = json.requiredString("type");
    // A missing headers list gives an empty vector, while list and pagination are required.
    d.headers = json.optionalList<StockHeader>("headers", &stockHeaderElement).value_or(std::vector<StockHeader>{});
    d.list = json.requiredList<StockItem>("list", &stockItemElement);
    d.pagination = json.requiredObject<Pagination>("pagination", &Pagination::fromJson);
    return d;
}

ScanDetailsData ScanDetailsData::fromJson(const json::ObjectReader& json) {
    // A single AreaSummary element reader fills both the groups list and the locations list.
    const auto area = json::objectElement<AreaSummary>(&AreaSummary::fromJson);
    ScanDetailsData d;
    d.scan = json.requiredObject<ScanInfo>("scan", &ScanInfo::fromJson);
    d.summary = json.requiredObject<ScanSummary>("summary", &ScanSummary::fromJson);
    d.groups = json.requiredList<GroupSummary>("groups", area);
    d.locations = json.requiredList<LocationSummary>("locations", area);
    // The stocks block is optional; without it the record carries no item page.
    d.stocks = json.optionalObject<StocksData>("stocks", &StocksData::fromJson);
    return d;
}

}  // namespace stocura::results
