#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/data/json/json_reader.h"

namespace stocura::results {

// One row of the group or location summary of a scan. The counts fall back
// from "matched" to "scan_qty" and from "expected" to "server_qty", then 0.
struct AreaSummaryItem {
    std::optional<std::int64_t> id;  // opens the row's stock sheet
    QString name;
    std::int64_t matched = 0;
    std::int64_t expected = 0;

    bool operator==(const AreaSummaryItem&) const = default;
    static AreaSummaryItem fromJson(const json::ObjectReader& json);
};

struct GroupSummaryItem : AreaSummaryItem {
    static GroupSummaryItem fromJson(const json::ObjectReader& json) { return {AreaSummaryItem::fromJson(json)}; }
};

struct LocationSummaryItem : AreaSummaryItem {
    static LocationSummaryItem fromJson(const json::ObjectReader& json) { return {AreaSummaryItem::fromJson(json)}; }
};

// The envelope's payload of a summary list: a list gives one row per element
// (each an object); anything else gives no rows.
std::vector<GroupSummaryItem> groupSummaryItemsFromPayload(const json::Json& payload);
std::vector<LocationSummaryItem> locationSummaryItemsFromPayload(const json::Json& payload);

// Counts by status; each absent or null count is 0.
struct ScanStatusSummaryData {
    std::int64_t expected = 0;
    std::int64_t matched = 0;
    std::int64_t missing = 0;
    std::int64_t exceeded = 0;
    std::int64_t unknown = 0;

    bool operator==(const ScanStatusSummaryData&) const = default;
    static ScanStatusSummaryData fromJson(const json::ObjectReader& json);
};

struct GroupSummaryResponse {
    std::vector<GroupSummaryItem> data;
    bool operator==(const GroupSummaryResponse&) const = default;
};

struct LocationSummaryResponse {
    std::vector<LocationSummaryItem> data;
    bool operator==(const LocationSummaryResponse&) const = default;
};

struct ScanStatusSummaryResponse {
    ScanStatusSummaryData data;
    bool operator==(const ScanStatusSummaryResponse&) const = default;
};

}  // namespace stocura::results
