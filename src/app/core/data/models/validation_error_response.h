#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "core/data/json/json_reader.h"

namespace stocura {

// The body in which the service lists form-validation errors: field name to
// its messages, in the order the service sent the fields.
struct ValidationErrorResponse {
    using FieldErrors = std::vector<std::pair<QString, std::vector<QString>>>;
    std::optional<FieldErrors> errors;

    static ValidationErrorResponse fromJson(const json::ObjectReader& reader);
    json::Json toJson() const;
    // The first message of every field, joined by line feeds. Fails with
    // JsonReadError when a field has no message.
    QString getFormattedErrors() const;
};

}  // namespace stocura
