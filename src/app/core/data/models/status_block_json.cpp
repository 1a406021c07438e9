/*
 * Builds the two-key status object; an absent value becomes JSON null, so both keys are always
 * written.
 */
#include "core/data/models/status_block_json.h"

namespace stocura {

json::Json statusBlockJson(const std::optional<QString>& status, const std::optional<QString>& message) {
    json::Json out = json::Json::object();
    out["status"] = status ? json::Json(status->toStdString()) : json::Json(nullptr);
    out["message"] = message ? json::Json(message->toStdString()) : json::Json(nullptr);
    return out;
}

}  // namespace stocura
