/*
 * Converts the records of the home reply between JSON and the structs of home_data.h. Each
 * fromJson reads every key through the optional readers, so an absent or null key leaves its field
 * empty, and nested objects are parsed by their own fromJson. Each toJson writes every key back,
 * with null for an empty field, so a record always produces the same key set whatever it holds.
 */
#include "features/home/data/models/home_data.h"

#include "core/data/json/json_int64.h"

namespace stocura::home {

namespace {
// Helpers for toJson: an empty optional becomes JSON null, and a QString goes out as UTF-8 through
// toStdString.
json::Json orNull(const std::optional<QString>& v) { return v ? json::Json(v->toStdString()) : json::Json(nullptr); }
json::Json orNull(const std::optional<int>& v) { return v ? json::Json(*v) : json::Json(nullptr); }
json::Json orNull(const std::optional<std::int64_t>& v) { return v ? json::Json(*v) : json::Json(nullptr); }
// Catches the record types that have their own toJson (SummaryCount, ScanSummary, LastStockTaking,
// LastScan); the plain overloads above are chosen for strings and numbers.
template <class R>
json::Json orNull(const std::optional<R>& v) {
    return v ? v->toJson() : json::Json(nullptr);
}
}  // namespace

SummaryCount SummaryCount::fromJson(const json::ObjectReader& json) {
    return SummaryCount{json.optionalNumberAsInt("count")};
}

json::Json SummaryCount::toJson() const {
    json::Json out = json::Json::object();
    out["count"] = orNull(count);
    return out;
}

ScanSummary ScanSummary::fromJson(const json::ObjectReader& json) {
    ScanSummary s;
    // The five buckets are read independently: a summary holding only "match" leaves the other
    // four empty.
    s.expected = json.optionalObject<SummaryCount>("expected", &SummaryCount::fromJson);
    s.match = json.optionalObject<SummaryCount>("match", &SummaryCount::fromJson);
    s.missing = json.optionalObject<SummaryCount>("missing", &SummaryCount::fromJson);
    s.exceed = json.optionalObject<SummaryCount>("exceed", &SummaryCount::fromJson);
    s.unknown = json.optionalObject<SummaryCount>("unknown", &SummaryCount::fromJson);
    return s;
}

json::Json ScanSummary::toJson() const {
    json::Json out = json::Json::object();
    out["expected"] = orNull(expected);
    out["match"] = orNull(match);
    out["missing"] = orNull(missing);
    out["exceed"] = orNull(exceed);
    out["unknown"] = orNull(unknown);
    return out;
}

LastStockTaking LastStockTaking::fromJson(const json::ObjectReader& json) {
    LastStockTaking t;
    t.id = json.optionalNumberAsInt("id");
    t.code = json.optionalString("code");
    t.importSource = json.optionalString("import_source");
    t.createdAt = json.optionalString("created_at");
    t.stockCount = json.optionalNumberAsInt("stock_count");
    return t;
}

json::Json LastStockTaking::toJson() const {
    json::Json out = json::Json::object();
    out["id"] = orNull(id);
    out["code"] = orNull(code);
    out["import_source"] = orNull(importSource);
    out["created_at"] = orNull(createdAt);
    out["stock_count"] = orNull(stockCount);
    return out;
}

LastScan LastScan::fromJson(const json::ObjectReader& json) {
    LastScan s;
    // The id is the only 64-bit one in these records, so it is read from the raw element with
    // numberAsInt64Element, which is given the reader's path plus ".id".
    if (json.has("id")) s.id = json::numberAsInt64Element(json.raw().at("id"), json.path() + ".id");
    s.code = json.optionalString("code");
    s.createdAt = json.optionalString("created_at");
    s.summary = json.optionalObject<ScanSummary>("summary", &ScanSummary::fromJson);
    return s;
}

json::Json LastScan::toJson() const {
    json::Json out = json::Json::object();
    // Uses the int64 overload, so the id keeps its full width on the way out.
    out["id"] = orNull(id);
    out["code"] = orNull(code);
    out["created_at"] = orNull(createdAt);
    out["summary"] = orNull(summary);
    return out;
}

HomeData HomeData::fromJson(const json::ObjectReader& json) {
    HomeData d;
    // A reply with neither key gives a HomeData with both fields empty; HomeNotifier then turns
    // the dashboard off, since there is no last stock taking.
    d.lastStockTaking = json.optionalObject<LastStockTaking>("last_stock_taking", &LastStockTaking::fromJson);
    d.lastScan = json.optionalObject<LastScan>("last_scan", &LastScan::fromJson);
    return d;
}

json::Json HomeData::toJson() const {
    json::Json out = json::Json::object();
    out["last_stock_taking"] = orNull(lastStockTaking);
    out["last_scan"] = orNull(lastScan);
    return out;
}

}  // namespace stocura::home
