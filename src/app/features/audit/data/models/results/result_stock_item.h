#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "core/data/json/json_reader.h"

// Records of the scan results. The stock lists have records of the same
// names and a different shape; this namespace keeps them apart.
namespace stocura::results {

struct CoreData {
    QString rfid;  // absent or null: empty
    QString code;  // absent or null: empty
    std::optional<QString> group;
    std::optional<QString> location;
    std::optional<QString> image;    // address of the stock's picture
    std::optional<QString> soldout;  // the service's sold-out mark

    bool operator==(const CoreData&) const = default;
    static CoreData fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct Timestamps {
    QString createdAt;
    QString updatedAt;

    bool operator==(const Timestamps&) const = default;
    static Timestamps fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// An object is taken as it is, in the order delivered; anything else
// (absent, null, a list, a scalar) gives an empty object.
json::Json readAdditionalData(const json::ObjectReader& json, const std::string& key);

// One stock item of a scan result, with its result status.
struct StockItem {
    std::int64_t id = 0;
    CoreData coreData;
    json::Json additionalData = json::Json::object();
    Timestamps timestamps;
    std::optional<QString> status;

    bool operator==(const StockItem&) const = default;

    // The only way an item changes after reading.
    StockItem copyWith(std::optional<QString> newStatus) const;

    static StockItem fromJson(const json::ObjectReader& json);
    json::Json toJson(bool withStatus = true) const;
};

StockItem stockItemElement(const json::Json& value, const std::string& path);

}  // namespace stocura::results
