/*
 * Reads and writes the reply body of one stock page. StocksResponse::fromJson reads the required
 * response, meta and data objects and the optional links, each through its own fromJson. toJson
 * writes them back under the same keys. A missing required key fails the whole read through the
 * reader. Rows are parsed by stockItemElement and headers by stockHeaderElement.
 */
#include "features/audit/data/models/stock_list/stocks_response.h"

#include "core/data/json/json_writing.h"
#include "core/data/models/status_block_json.h"

namespace stocura::stock_list {

StocksResponseMeta StocksResponseMeta::fromJson(const json::ObjectReader& json) {
    // status must be present as required; message takes the text form of whatever value it holds.
    return StocksResponseMeta{json.requiredString("status"), json.optionalStringOf("message")};
}

// The status block is written by the shared statusBlockJson helper.
json::Json StocksResponseMeta::toJson() const { return statusBlockJson(status, message); }

StocksMeta StocksMeta::fromJson(const json::ObjectReader& json) {
    StocksMeta m;
    // All four paging keys are required, so a page missing any one of them fails to read, even
    // though only hasNextPage is acted on.
    m.hasNextPage = json.requiredBool("has_next_page");
    m.count = json.requiredNumberAsInt("count");
    m.perPage = json.requiredNumberAsInt("per_page");
    m.total = json.requiredNumberAsInt("total");
    return m;
}

json::Json StocksMeta::toJson() const {
    json::Json out = json::Json::object();
    out["has_next_page"] = hasNextPage;
    out["count"] = count;
    out["per_page"] = perPage;
    out["total"] = total;
    return out;
}

StocksLinks StocksLinks::fromJson(const json::ObjectReader& json) {
    // Each link is optional and read in its text form.
    return StocksLinks{json.optionalStringOf("first"), json.optionalStringOf("last"), json.optionalStringOf("prev"),
                       json.optionalStringOf("next")};
}

json::Json StocksLinks::toJson() const {
    json::Json out = json::Json::object();
    // A link that is none is written as null, so all four keys are always present in the output.
    out["first"] = textOrNull(first);
    out["last"] = textOrNull(last);
    out["prev"] = textOrNull(prev);
    out["next"] = textOrNull(next);
    return out;
}

StocksData StocksData::fromJson(const json::ObjectReader& json) {
    StocksData d;
    // Both lists are required; each element goes through its element reader.
    d.headers = json.requiredList<StockHeader>("headers", &stockHeaderElement);
    d.stocks = json.requiredList<StockItem>("stocks", &stockItemElement);
    return d;
}

json::Json stockHeaderToJson(const StockHeader& header) {
    json::Json out = json::Json::object();
    // name, type and key are written as null when none; isCore is always written as a boolean.
    out["name"] = textOrNull(header.name);
    out["type"] = textOrNull(header.type);
    out["key"] = textOrNull(header.key);
    out["is_core"] = header.isCore;
    return out;
}

json::Json StocksData::toJson() const {
    json::Json out = json::Json::object();
    json::Json hs = json::Json::array();
    for (const auto& h : headers) hs.push_back(stockHeaderToJson(h));
    json::Json ss = json::Json::array();
    // Each row writes itself through StockItem::toJson.
    for (const auto& s : stocks) ss.push_back(s.toJson());
    out["headers"] = std::move(hs);
    out["stocks"] = std::move(ss);
    return out;
}

StocksResponse StocksResponse::fromJson(const json::ObjectReader& json) {
    StocksResponse r;
    r.response = json.requiredObject<StocksResponseMeta>("response", &StocksResponseMeta::fromJson);
    r.meta = json.requiredObject<StocksMeta>("meta", &StocksMeta::fromJson);
    r.data = json.requiredObject<StocksData>("data", &StocksData::fromJson);
    // links uses optionalObject, so an absent or null value gives none instead of failing.
    r.links = json.optionalObject<StocksLinks>("links", &StocksLinks::fromJson);
    return r;
}

json::Json StocksResponse::toJson() const {
    json::Json out = json::Json::object();
    out["response"] = response.toJson();
    out["meta"] = meta.toJson();
    out["data"] = data.toJson();
    // Links that are none are written as an explicit null rather than leaving the key out.
    out["links"] = links ? links->toJson() : json::Json(nullptr);
    return out;
}

}  // namespace stocura::stock_list
