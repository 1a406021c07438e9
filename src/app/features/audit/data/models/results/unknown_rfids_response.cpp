/*
 * Reads and writes the unknown-codes reply, which holds the response status object and a list of
 * string codes; toJson writes back the same two keys.
 */
#include "features/audit/data/models/results/unknown_rfids_response.h"

namespace stocura::results {

UnknownRfidsResponse UnknownRfidsResponse::fromJson(const json::ObjectReader& json) {
    UnknownRfidsResponse r;
    r.response = json.requiredObject<ResponseStatus>("response", &ResponseStatus::fromJson);
    // Each element must be a string, read by stringElement; the results are moved one by one into
    // the QStringList.
    for (QString& code : json.requiredList<QString>("data", &json::stringElement)) r.data.push_back(std::move(code));
    return r;
}

json::Json UnknownRfidsResponse::toJson() const {
    json::Json codes = json::Json::array();
    for (const QString& code : data) codes.push_back(code.toStdString());
    json::Json out = json::Json::object();
    out["response"] = response.toJson();
    out["data"] = std::move(codes);
    return out;
}

}  // namespace stocura::results
