#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/results/stock_header.h"
#include "features/audit/data/models/stock_list/stock_item.h"

namespace stocura::stock_list {

// Status block of a stock page. Nothing acts on it: a status other than
// "success" does not fail the read.
struct StocksResponseMeta {
    QString status;
    std::optional<QString> message;  // text form of any value

    bool operator==(const StocksResponseMeta&) const = default;
    static StocksResponseMeta fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// Paging. Only hasNextPage is acted on.
struct StocksMeta {
    bool hasNextPage = false;
    int count = 0;
    int perPage = 0;
    int total = 0;

    bool operator==(const StocksMeta&) const = default;
    static StocksMeta fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct StocksLinks {
    std::optional<QString> first;
    std::optional<QString> last;
    std::optional<QString> prev;
    std::optional<QString> next;

    bool operator==(const StocksLinks&) const = default;
    static StocksLinks fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// One page: the columns of the whole list (sent with every page) and the rows.
struct StocksData {
    std::vector<StockHeader> headers;
    std::vector<StockItem> stocks;

    bool operator==(const StocksData&) const = default;
    static StocksData fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// The whole reply body of a stock page (no envelope around it).
struct StocksResponse {
    StocksResponseMeta response;
    StocksMeta meta;
    StocksData data;
    std::optional<StocksLinks> links;  // absent or null: none

    bool operator==(const StocksResponse&) const = default;
    static StocksResponse fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

json::Json stockHeaderToJson(const StockHeader& header);

}  // namespace stocura::stock_list
