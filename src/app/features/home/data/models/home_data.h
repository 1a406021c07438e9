#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "core/data/json/json_reader.h"

// Records of the home reply. Every key is optional (absent or null: none);
// numbers may come with a fraction, which is dropped. The scan results have
// a ScanSummary of their own; this namespace keeps them apart.
namespace stocura::home {

struct SummaryCount {
    std::optional<int> count;

    bool operator==(const SummaryCount&) const = default;
    static SummaryCount fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct ScanSummary {
    std::optional<SummaryCount> expected;
    std::optional<SummaryCount> match;
    std::optional<SummaryCount> missing;
    std::optional<SummaryCount> exceed;
    std::optional<SummaryCount> unknown;

    bool operator==(const ScanSummary&) const = default;
    static ScanSummary fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct LastStockTaking {
    std::optional<int> id;
    std::optional<QString> code;
    std::optional<QString> importSource;
    std::optional<QString> createdAt;
    std::optional<int> stockCount;

    bool operator==(const LastStockTaking&) const = default;
    static LastStockTaking fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct LastScan {
    std::optional<std::int64_t> id;
    std::optional<QString> code;
    std::optional<QString> createdAt;
    std::optional<ScanSummary> summary;

    bool operator==(const LastScan&) const = default;
    static LastScan fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

struct HomeData {
    std::optional<LastStockTaking> lastStockTaking;
    std::optional<LastScan> lastScan;

    bool operator==(const HomeData&) const = default;
    static HomeData fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

}  // namespace stocura::home
