#pragma once

#include <QString>

#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura::stock_list {

// A group of a stock taking (and the group of a location).
struct NamedEntity {
    int id = 0;
    QString name;

    bool operator==(const NamedEntity&) const = default;

    // "NamedEntity(id: 3, name: Drinks)"
    QString toString() const;

    static NamedEntity fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// The stock taking a location belongs to.
struct StockTakingRef {
    int id = 0;
    std::optional<QString> code;

    bool operator==(const StockTakingRef&) const = default;

    static StockTakingRef fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// A location of a stock taking. A `group` that is not an object (a text, a
// list, null) gives none: the location counts as ungrouped.
struct StockLocation {
    int id = 0;
    QString name;  // absent or null: empty
    std::optional<QString> code;
    std::optional<StockTakingRef> stockTaking;
    std::optional<NamedEntity> group;

    bool operator==(const StockLocation&) const = default;

    static StockLocation fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

}  // namespace stocura::stock_list
