#pragma once

#include <QString>

#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura {

// The header of a reply envelope: "success" in status means success.
struct ResponseWrapper {
    QString status;
    QString message;
    std::optional<QString> code;

    static ResponseWrapper fromJson(const json::ObjectReader& reader);
    json::Json toJson() const;
    // Exactly "success".
    bool succeeded() const { return status == QLatin1String("success"); }
    // For log lines.
    QString toString() const;

    bool operator==(const ResponseWrapper&) const = default;
};

}  // namespace stocura
