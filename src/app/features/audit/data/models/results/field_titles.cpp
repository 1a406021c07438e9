/*
 * Keeps the titles as key–title pairs in a vector searched in order, which keeps first-appearance
 * order and lets a repeated key overwrite its title in place.
 */
#include "features/audit/data/models/results/field_titles.h"

#include <algorithm>

namespace stocura::results {

FieldTitles FieldTitles::fromHeaders(const std::vector<StockHeader>& headers) {
    FieldTitles titles;
    for (const StockHeader& h : headers) {
        // Example: headers (a,"A"), (b,""), (a,"Z") give the single entry a→"Z"; b is skipped
        // because its name is empty.
        if (!h.key || h.key->isEmpty() || !h.name || h.name->isEmpty()) continue;
        titles.set(*h.key, *h.name);
    }
    return titles;
}

void FieldTitles::set(const QString& key, const QString& title) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = title;
    else
        entries_.emplace_back(key, title);
}

std::optional<QString> FieldTitles::titleOf(const QString& key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

}  // namespace stocura::results
