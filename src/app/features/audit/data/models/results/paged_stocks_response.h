#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/results/result_stock_item.h"
#include "features/audit/data/models/results/stock_header.h"

namespace stocura::results {

// The reply header of the replies that come without envelope.
struct ResponseStatus {
    QString status;
    QString message;

    bool operator==(const ResponseStatus&) const = default;
    static ResponseStatus fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct MetaData {
    bool hasNextPage = false;
    std::int64_t count = 0;    // any number, fraction dropped
    std::int64_t perPage = 0;  // likewise
    std::int64_t total = 0;    // likewise

    bool operator==(const MetaData&) const = default;
    static MetaData fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct LinksData {
    std::optional<QString> first;
    std::optional<QString> last;
    std::optional<QString> prev;
    std::optional<QString> next;

    bool operator==(const LinksData&) const = default;
    static LinksData fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// One page of a stock list of a scan, read from the whole reply body.
// `data` comes either as a plain list of items or as
// {"stocks": [...], "headers": [...]}.
struct PagedStocksResponse {
    ResponseStatus response;
    MetaData meta;
    std::vector<StockItem> data;
    LinksData links;
    std::vector<StockHeader> headers;

    bool operator==(const PagedStocksResponse&) const = default;
};

// Stocks of one location or group. A `stocks` value that is not a list gives
// no items.
struct FilteredStocksResponse : PagedStocksResponse {
    static FilteredStocksResponse fromJson(const json::ObjectReader& json);
    // `data` written as a plain list; headers are not written.
    json::Json toJson() const;
};

// Stocks of one status type. A `stocks` key that is present must hold a list.
struct ByStocksResponse : PagedStocksResponse {
    static ByStocksResponse fromJson(const json::ObjectReader& json);
    // As above, items without their status.
    json::Json toJson() const;
};

}  // namespace stocura::results
