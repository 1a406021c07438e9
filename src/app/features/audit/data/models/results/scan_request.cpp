/*
 * Builds the JSON body of the scan creation: the id lists become integer arrays, the codes become
 * string arrays, and the keyword becomes a string or null.
 */
#include "features/audit/data/models/results/scan_request.h"

namespace stocura::results {

json::Json ScanRequest::toJson() const {
    json::Json groups = json::Json::array();
    for (int id : groupIds) groups.push_back(id);
    json::Json locations = json::Json::array();
    for (int id : locationIds) locations.push_back(id);
    json::Json codes = json::Json::array();
    // toStdString gives UTF-8 text, so non-ASCII codes go into the body as UTF-8.
    for (const QString& rfid : rfids) codes.push_back(rfid.toStdString());

    json::Json out = json::Json::object();
    out["stock_taking_id"] = stockTakingId;
    out["group_ids"] = std::move(groups);
    out["location_ids"] = std::move(locations);
    // An absent keyword is sent as an explicit null, not left out.
    out["keyword"] = keyword ? json::Json(keyword->toStdString()) : json::Json(nullptr);
    out["rfids"] = std::move(codes);
    return out;
}

}  // namespace stocura::results
