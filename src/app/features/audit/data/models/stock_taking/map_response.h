#pragma once

#include <QString>

#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura::stock_taking {

// Reply records of the mapping call, read whole (no shared envelope). Every
// key is optional: missing or null gives none; any other value of the wrong
// kind fails the read.

// The status block: "success" means success.
struct ResponseMeta {
    std::optional<QString> status;
    std::optional<QString> message;

    bool operator==(const ResponseMeta&) const = default;
    static ResponseMeta fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// The stock taking that was mapped.
struct StockTakingShort {
    std::optional<int> id;  // any number, fraction dropped
    std::optional<QString> code;

    bool operator==(const StockTakingShort&) const = default;
    static StockTakingShort fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct MapData {
    std::optional<StockTakingShort> stockTaking;

    bool operator==(const MapData&) const = default;
    static MapData fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct MapResponse {
    std::optional<ResponseMeta> response;
    std::optional<MapData> data;

    bool operator==(const MapResponse&) const = default;
    static MapResponse fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

}  // namespace stocura::stock_taking
