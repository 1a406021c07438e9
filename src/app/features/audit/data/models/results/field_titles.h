#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "features/audit/data/models/results/stock_header.h"

namespace stocura::results {

// Column key -> display title, in the order the keys first appeared. The
// result cards title the entries of a stock item's additional data by it.
class FieldTitles {
public:
    using Entry = std::pair<QString, QString>;

    // Titles of the headers that have both a non-empty key and a non-empty
    // name; a later header with the same key replaces the title in place.
    static FieldTitles fromHeaders(const std::vector<StockHeader>& headers);

    void set(const QString& key, const QString& title);
    std::optional<QString> titleOf(const QString& key) const;
    bool isEmpty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

    bool operator==(const FieldTitles&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace stocura::results
