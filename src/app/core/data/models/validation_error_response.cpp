/*
 * Reads, writes and summarises form-validation errors, an object that maps each field name to a
 * list of message texts. fromJson keeps the fields in the order of the text because Json preserves
 * key order, and toJson writes them back in the same order. getFormattedErrors uses only the first
 * message of each field.
 */
#include "core/data/models/validation_error_response.h"

#include <QStringList>

namespace stocura {

ValidationErrorResponse ValidationErrorResponse::fromJson(const json::ObjectReader& reader) {
    ValidationErrorResponse out;
    // A missing or null errors key leaves errors as none; toJson writes that back as null and
    // getFormattedErrors shows the unknown-error text for it.
    if (!reader.has("errors")) return out;
    const json::Json& errors = reader.raw().at("errors");
    const std::string path = reader.childPath("errors");
    if (!errors.is_object()) throw json::JsonReadError(path + ": expected an object, found " + json::typeName(errors));
    FieldErrors fields;
    for (const auto& [field, messages] : errors.items()) {
        const std::string fieldPath = path + "." + field;
        if (!messages.is_array())
            throw json::JsonReadError(fieldPath + ": expected a list, found " + json::typeName(messages));
        std::vector<QString> texts;
        for (std::size_t i = 0; i < messages.size(); ++i)
            texts.push_back(json::stringElement(messages[i], fieldPath + "[" + std::to_string(i) + "]"));
        fields.emplace_back(QString::fromStdString(field), std::move(texts));
    }
    out.errors = std::move(fields);
    return out;
}

json::Json ValidationErrorResponse::toJson() const {
    json::Json out = json::Json::object();
    if (!errors) {
        out["errors"] = nullptr;
        return out;
    }
    json::Json map = json::Json::object();
    for (const auto& [field, messages] : *errors) {
        json::Json list = json::Json::array();
        for (const auto& m : messages) list.push_back(m.toStdString());
        map[field.toStdString()] = std::move(list);
    }
    out["errors"] = std::move(map);
    return out;
}

QString ValidationErrorResponse::getFormattedErrors() const {
    // An errors object with no fields is treated the same as none.
    if (!errors || errors->empty()) return QStringLiteral("An unknown validation error occurred.");
    QStringList lines;
    for (const auto& [field, messages] : *errors) {
        // fromJson accepts an empty message list, so it fails only here: {"name": []} gives
        // "errors.name: no message".
        if (messages.empty()) throw json::JsonReadError("errors." + field.toStdString() + ": no message");
        lines << messages.front();
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace stocura
