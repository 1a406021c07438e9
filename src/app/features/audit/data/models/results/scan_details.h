/*
 * Record types for the scan details reply. ScanDetailsData nests the scan with its user, the
 * summary counts, the group and location rows and an optional page of stock items, and that page
 * carries its headers, items and pagination. Each record except the outer response has defaulted
 * equality and a static fromJson that reads from an ObjectReader. ScanDetailsResponse only wraps
 * the data and has no reader of its own, so ScanDetailsData::fromJson is where the reply's content
 * is read.
 */
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/results/result_stock_item.h"
#include "features/audit/data/models/results/stock_header.h"

namespace stocura::results {

struct ScanUser {
    std::int64_t id = 0;
    QString name;

    bool operator==(const ScanUser&) const = default;
    static ScanUser fromJson(const json::ObjectReader& json);
};

struct ScanInfo {
    std::int64_t id = 0;
    QString code;
    ScanUser user;
    QString createdAt;

    bool operator==(const ScanInfo&) const = default;
    static ScanInfo fromJson(const json::ObjectReader& json);
};

// Counts of the scan details reply (keys "match" and "exceed", unlike the
// status summary's "matched" and "exceeded").
struct ScanSummary {
    std::int64_t expected = 0;
    std::int64_t match = 0;
    std::int64_t missing = 0;
    std::int64_t exceed = 0;
    std::int64_t unknown = 0;

    bool operator==(const ScanSummary&) const = default;
    static ScanSummary fromJson(const json::ObjectReader& json);
};

// One location's or one group's row of the scan details.
struct AreaSummary {
    QString name;
    std::int64_t scanQty = 0;
    std::int64_t serverQty = 0;

    bool operator==(const AreaSummary&) const = default;
    static AreaSummary fromJson(const json::ObjectReader& json);
};
using LocationSummary = AreaSummary;
using GroupSummary = AreaSummary;

struct Pagination {
    std::int64_t currentPage = 0;
    std::int64_t perPage = 0;
    std::int64_t total = 0;
    std::int64_t lastPage = 0;
    std::int64_t from = 0;
    std::int64_t to = 0;

    bool operator==(const Pagination&) const = default;
    static Pagination fromJson(const json::ObjectReader& json);
};

// One page of stock items of the scan details.
struct StocksData {
    QString type;
    std::vector<StockHeader> headers;  // absent or null: empty
    std::vector<StockItem> list;
    Pagination pagination;

    bool operator==(const StocksData&) const = default;
    static StocksData fromJson(const json::ObjectReader& json);
};

struct ScanDetailsData {
    ScanInfo scan;
    ScanSummary summary;
    // GroupSummary and LocationSummary are the same type, so a group row and a location row with
    // equal fields compare equal, and code cannot tell them apart by type.
    std::vector<GroupSummary> groups;
    std::vector<LocationSummary> locations;
    // std::optional, so a ScanDetailsData can hold no page of stocks at all, which differs from a
    // page whose list is empty.
    std::optional<StocksData> stocks;

    bool operator==(const ScanDetailsData&) const = default;
    static ScanDetailsData fromJson(const json::ObjectReader& json);
};

// Has no fromJson; callers fill `data` through ScanDetailsData::fromJson.
struct ScanDetailsResponse {
    ScanDetailsData data;

    bool operator==(const ScanDetailsResponse&) const = default;
};

}  // namespace stocura::results
