/*
 * Reads the mapping call's reply into nested optional records and writes it back. MapResponse
 * holds the status block and the data, and the data holds the short stock taking. Each level is
 * read with optionalObject, so a missing or null block gives none. toJson writes none as null
 * through recordOrNull, so every key is always present.
 */
#include "features/audit/data/models/stock_taking/map_response.h"

#include "core/data/json/json_writing.h"
#include "core/data/models/status_block_json.h"
#include "features/audit/data/models/stock_list/stock_item.h"

namespace stocura::stock_taking {

using json::recordOrNull;

ResponseMeta ResponseMeta::fromJson(const json::ObjectReader& json) {
    // Both keys are optional here, unlike the stock page status, so a reply with no status still
    // reads.
    return ResponseMeta{json.optionalString("status"), json.optionalString("message")};
}

json::Json ResponseMeta::toJson() const { return statusBlockJson(status, message); }

StockTakingShort StockTakingShort::fromJson(const json::ObjectReader& json) {
    return StockTakingShort{json.optionalNumberAsInt("id"), json.optionalString("code")};
}

json::Json StockTakingShort::toJson() const {
    json::Json out = json::Json::object();
    // An id that is none is written as null; a present id is written as a JSON integer.
    out["id"] = id ? json::Json(*id) : json::Json(nullptr);
    out["code"] = json::textOrNull(code);
    return out;
}

MapData MapData::fromJson(const json::ObjectReader& json) {
    // A data object without stock_taking reads as MapData with no stock taking, not as a failure.
    return MapData{json.optionalObject<StockTakingShort>("stock_taking", &StockTakingShort::fromJson)};
}

json::Json MapData::toJson() const {
    json::Json out = json::Json::object();
    out["stock_taking"] = recordOrNull(stockTaking);
    return out;
}

MapResponse MapResponse::fromJson(const json::ObjectReader& json) {
    MapResponse r;
    r.response = json.optionalObject<ResponseMeta>("response", &ResponseMeta::fromJson);
    r.data = json.optionalObject<MapData>("data", &MapData::fromJson);
    return r;
}

json::Json MapResponse::toJson() const {
    json::Json out = json::Json::object();
    out["response"] = recordOrNull(response);
    out["data"] = recordOrNull(data);
    return out;
}

}  // namespace stocura::stock_taking
