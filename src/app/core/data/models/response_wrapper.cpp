/*
 * Reads and writes the header of a reply envelope. fromJson requires status and message as texts
 * and takes code as an optional text, and toJson writes an absent code as null, so its output
 * always has all three keys.
 */
#include "core/data/models/response_wrapper.h"

namespace stocura {

ResponseWrapper ResponseWrapper::fromJson(const json::ObjectReader& reader) {
    return {reader.requiredString("status"), reader.requiredString("message"), reader.optionalString("code")};
}

json::Json ResponseWrapper::toJson() const {
    json::Json out = json::Json::object();
    out["status"] = status.toStdString();
    out["message"] = message.toStdString();
    out["code"] = code ? json::Json(code->toStdString()) : json::Json(nullptr);
    return out;
}

QString ResponseWrapper::toString() const {
    return QStringLiteral("ResponseWrapper(status: %1, message: %2, code: %3)")
        .arg(status, message, code.value_or(QStringLiteral("null")));
}

}  // namespace stocura
