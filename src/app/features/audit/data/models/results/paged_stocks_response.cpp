/*
 * Reads and writes the paged stock-list replies. readPaged requires the response, meta and links
 * objects, then pulls items and headers out of `data` itself, so the plain-list shape and the
 * object shape produce the same record. The two reply types differ only in how a `stocks` value
 * that is not a list is treated. writePaged always writes `data` as a plain list without headers,
 * with or without each item's status.
 */
#include "features/audit/data/models/results/paged_stocks_response.h"

#include "core/data/json/json_int64.h"
#include "core/data/json/json_writing.h"

namespace stocura::results {

using json::textOrNull;

namespace {
// Each element is read under a path such as data.stocks[3], so a read error names the element that
// failed.
std::vector<StockItem> readItems(const json::Json& list, const std::string& path) {
    std::vector<StockItem> items;
    items.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        items.push_back(stockItemElement(list[i], path + "[" + std::to_string(i) + "]"));
    return items;
}

enum class StocksRule { NonListGivesNone, PresentMustBeList };

std::vector<StockItem> itemsOf(const json::ObjectReader& json, StocksRule rule) {
    const auto& raw = json.raw();
    auto it = raw.find("data");
    // A missing `data` gives no items under both rules, and so does a `data` that is neither a
    // list nor an object.
    if (it == raw.end()) return {};
    const json::Json& data = *it;
    const std::string path = json.childPath("data");
    // A list at `data` is the plain shape, and its elements are the items.
    if (data.is_array()) return readItems(data, path);
    if (!data.is_object()) return {};
    auto stocks = data.find("stocks");
    if (stocks == data.end()) return {};
    if (stocks->is_array()) return readItems(*stocks, path + ".stocks");
    // Only ByStocksResponse rejects, for example, "stocks": {}, with an error naming the path and
    // the type found; FilteredStocksResponse gets an empty list.
    if (rule == StocksRule::PresentMustBeList)
        throw json::JsonReadError(path + ".stocks: expected a list, found " + json::typeName(*stocks));
    return {};
}

std::vector<StockHeader> headersOf(const json::ObjectReader& json) {
    const auto& raw = json.raw();
    auto it = raw.find("data");
    // Headers exist only in the object shape. A missing or non-list `headers` gives none, under
    // both reply types.
    if (it == raw.end() || !it->is_object()) return {};
    auto headers = it->find("headers");
    if (headers == it->end() || !headers->is_array()) return {};
    const std::string path = json.childPath("data") + ".headers";
    std::vector<StockHeader> out;
    out.reserve(headers->size());
    for (std::size_t i = 0; i < headers->size(); ++i)
        out.push_back(stockHeaderElement((*headers)[i], path + "[" + std::to_string(i) + "]"));
    return out;
}

PagedStocksResponse readPaged(const json::ObjectReader& json, StocksRule rule) {
    PagedStocksResponse r;
    r.response = json.requiredObject<ResponseStatus>("response", &ResponseStatus::fromJson);
    r.meta = json.requiredObject<MetaData>("meta", &MetaData::fromJson);
    r.links = json.requiredObject<LinksData>("links", &LinksData::fromJson);
    r.data = itemsOf(json, rule);
    r.headers = headersOf(json);
    return r;
}

json::Json writePaged(const PagedStocksResponse& r, bool withStatus) {
    json::Json items = json::Json::array();
    for (const auto& item : r.data) items.push_back(item.toJson(withStatus));
    json::Json out = json::Json::object();
    out["response"] = r.response.toJson();
    out["meta"] = r.meta.toJson();
    // Items always go out as a plain list under `data`, so headers read from the object shape are
    // not written, and reading then writing changes the shape.
    out["data"] = std::move(items);
    out["links"] = r.links.toJson();
    return out;
}
}  // namespace

ResponseStatus ResponseStatus::fromJson(const json::ObjectReader& json) {
    return ResponseStatus{json.requiredString("status"), json.requiredString("message")};
}

json::Json ResponseStatus::toJson() const {
    json::Json out = json::Json::object();
    out["status"] = status.toStdString();
    out["message"] = message.toStdString();
    return out;
}

MetaData MetaData::fromJson(const json::ObjectReader& json) {
    MetaData m;
    m.hasNextPage = json.requiredBool("has_next_page");
    m.count = json::requiredNumberAsInt64Of(json, "count");
    m.perPage = json::requiredNumberAsInt64Of(json, "per_page");
    m.total = json::requiredNumberAsInt64Of(json, "total");
    return m;
}

json::Json MetaData::toJson() const {
    json::Json out = json::Json::object();
    out["has_next_page"] = hasNextPage;
    out["count"] = count;
    out["per_page"] = perPage;
    out["total"] = total;
    return out;
}

LinksData LinksData::fromJson(const json::ObjectReader& json) {
    LinksData l;
    // Each link is optional, and a missing one is stored as empty optional.
    l.first = json.optionalString("first");
    l.last = json.optionalString("last");
    l.prev = json.optionalString("prev");
    l.next = json.optionalString("next");
    return l;
}

json::Json LinksData::toJson() const {
    json::Json out = json::Json::object();
    out["first"] = textOrNull(first);
    out["last"] = textOrNull(last);
    out["prev"] = textOrNull(prev);
    out["next"] = textOrNull(next);
    return out;
}

FilteredStocksResponse FilteredStocksResponse::fromJson(const json::ObjectReader& json) {
    // The filtered reply tolerates a non-list `stocks`; writing keeps each item's status.
    return FilteredStocksResponse{readPaged(json, StocksRule::NonListGivesNone)};
}

json::Json FilteredStocksResponse::toJson() const { return writePaged(*this, true); }

ByStocksResponse ByStocksResponse::fromJson(const json::ObjectReader& json) {
    // The by-status reply requires a present `stocks` to be a list; writing omits each item's
    // status.
    return ByStocksResponse{readPaged(json, StocksRule::PresentMustBeList)};
}

json::Json ByStocksResponse::toJson() const { return writePaged(*this, false); }

}  // namespace stocura::results
