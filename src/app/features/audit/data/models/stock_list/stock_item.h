#pragma once

#include <QString>

#include <optional>

#include "core/data/json/json_reader.h"

// Records of the stock lists. The scan results have records of the same
// names (stocura::results); this namespace keeps them apart.
namespace stocura::stock_list {

// The six fields the column mapping assigns. Each takes the text form of
// whatever the service sends (12345 -> "12345", true -> "true"); absent or
// null gives none.
struct CoreData {
    std::optional<QString> rfid;
    std::optional<QString> code;
    std::optional<QString> group;
    std::optional<QString> location;
    std::optional<QString> image;    // address of the stock's photo
    std::optional<QString> soldout;  // sold-out status as the service sends it

    bool operator==(const CoreData&) const = default;

    CoreData copyWith(std::optional<QString> newImage) const;

    static CoreData fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct StockTimestamps {
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    bool operator==(const StockTimestamps&) const = default;

    static StockTimestamps fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// One stock row.
struct StockItem {
    int id = 0;
    CoreData coreData;
    // The row's other columns under their headers' keys, in reply order. An
    // object is taken as it came; anything else gives an empty object.
    json::Json additionalData = json::Json::object();
    StockTimestamps timestamps;

    bool operator==(const StockItem&) const = default;

    static StockItem fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

StockItem stockItemElement(const json::Json& value, const std::string& path);

}  // namespace stocura::stock_list
