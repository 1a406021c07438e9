#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura::stock_taking {

// Body of the mapping call: which column holds which field, and the columns
// the stock list shows. Written with all seven keys, absent values as null.
struct MapRequest {
    std::optional<QString> rfidCodeColumn;
    std::optional<QString> stockCodeColumn;
    std::optional<QString> groupColumn;
    std::optional<QString> locationColumn;
    std::optional<QString> imageColumn;
    std::optional<QString> soldOutColumn;
    QStringList showingColumns;

    bool operator==(const MapRequest&) const = default;
    json::Json toJson() const;
};

}  // namespace stocura::stock_taking
