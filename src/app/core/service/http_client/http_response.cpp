/*
 * Reads values out of a decoded reply: the body as text, whether it is a text or a JSON string,
 * and a header looked up by name.
 */
#include "core/service/http_client/http_response.h"

namespace stocura {

std::optional<QString> ResponseBody::text() const {
    if (const auto* s = std::get_if<QString>(&value)) return *s;
    if (const json::Json* j = json(); j && j->is_string()) return json::toQString(*j);
    return std::nullopt;
}

std::optional<QByteArray> HttpResponse::header(const QByteArray& name) const {
    // Searches in the order received, so the first of several same-named headers wins.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

}  // namespace stocura
