/*
 * Decides whether a stock belongs to a stock taking's selection: it must not be sold out, its
 * group and location must be among the chosen ids when any are chosen, and the trimmed keyword
 * must occur, ignoring case, in its code, RFID, group or location name or any additional value.
 */
#include "audit/selection.h"

#include <algorithm>
#include <cctype>

#include "text/trimmed.h"

namespace stocura::standin {

namespace {
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool contains(const std::string& haystack, const std::string& lowerNeedle) {
    return lower(haystack).find(lowerNeedle) != std::string::npos;
}
}  // namespace

std::string normalizeCode(const std::string& code) { return lower(trimmed(code)); }

bool matchesKeyword(const StockRow& stock, const std::string& keyword) {
    const std::string needle = lower(trimmed(keyword));
    if (needle.empty()) return true;
    if (contains(stock.code, needle) || contains(stock.rfid, needle)) return true;
    if (stock.groupName && contains(*stock.groupName, needle)) return true;
    if (stock.locationName && contains(*stock.locationName, needle)) return true;
    for (const auto& [key, value] : stock.additional.items())
        if (value.is_string() ? contains(value.get<std::string>(), needle) : contains(value.dump(), needle))
            return true;
    return false;
}

bool Selection::includes(const StockRow& stock) const {
    auto in = [](const std::vector<std::int64_t>& ids, const std::optional<std::int64_t>& id) {
        // An empty list places no limit; when ids are given, a stock with no id is left out.
        return ids.empty() || (id && std::find(ids.begin(), ids.end(), *id) != ids.end());
    };
    return !stock.isSoldOut() && in(groupIds, stock.groupId) && in(locationIds, stock.locationId) &&
           matchesKeyword(stock, keyword);
}

}  // namespace stocura::standin
