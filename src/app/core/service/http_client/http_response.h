#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>
#include <string>
#include <variant>

#include "core/data/json/json_reader.h"

namespace stocura {

// A reply body after decoding: nothing, JSON (the reply said it is JSON and
// it parsed), text, or raw bytes (when the request asked for bytes).
struct ResponseBody {
    std::variant<std::monostate, json::Json, QString, QByteArray> value;
    // Set when the reply said JSON but its text did not parse (the body is then text).
    std::optional<std::string> jsonError;

    bool isNone() const { return std::holds_alternative<std::monostate>(value); }
    const json::Json* json() const { return std::get_if<json::Json>(&value); }
    const json::Json* object() const {
        const json::Json* j = json();
        return j && j->is_object() ? j : nullptr;
    }
    // A text body, or a JSON text.
    std::optional<QString> text() const;
    const QByteArray* bytes() const { return std::get_if<QByteArray>(&value); }
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpResponse {
    int statusCode = 0;
    HeaderList headers;  // as received, names as the server wrote them
    ResponseBody body;
    QUrl url;

    // The first header of that name (case-insensitive), or none.
    std::optional<QByteArray> header(const QByteArray& name) const;
};

}  // namespace stocura
