#include "features/audit/provider/scan/expected_rfid_index.h"

#include <limits>

namespace stocura {

void ExpectedRfidIndex::assign(std::vector<std::string> codes) {
    positions_.clear();
    byLength_.clear();
    codes_ = std::move(codes);
    positions_.reserve(codes_.size());
    for (std::size_t i = 0; i < codes_.size(); ++i) {
        const int position = static_cast<int>(i);
        if (positions_.find(codes_[i]) != ReadResultTable::kNone) continue;
        positions_.insert(codes_[i], static_cast<std::uint32_t>(position));
        byLength_[codes_[i].size()].push_back(position);
    }
}

int ExpectedRfidIndex::indexOf(std::string_view code) const {
    const std::uint32_t position = positions_.find(code);
    return position == ReadResultTable::kNone ? -1 : static_cast<int>(position);
}

int ExpectedRfidIndex::resolve(std::string_view read) const {
    if (codes_.empty()) return -1;
    if (const int exact = indexOf(read); exact >= 0) return exact;

    constexpr int kNone = std::numeric_limits<int>::max();
    int best = kNone;
    const std::size_t readLength = read.size();
    // Shorter codes contained in the read.
    for (auto it = byLength_.begin(); it != byLength_.end() && it->first < readLength; ++it) {
        const std::size_t width = it->first;
        for (std::size_t start = 0; start + width <= readLength; ++start) {
            const std::uint32_t hit = positions_.find(read.substr(start, width));
            if (hit != ReadResultTable::kNone && static_cast<int>(hit) < best) best = static_cast<int>(hit);
        }
    }
    // Longer codes that contain the read.
    for (auto it = byLength_.upper_bound(readLength); it != byLength_.end(); ++it) {
        for (const int position : it->second) {
            if (position >= best) break;
            if (codes_[static_cast<std::size_t>(position)].find(read) != std::string::npos) {
                best = position;
                break;
            }
        }
    }
    return best == kNone ? -1 : best;
}

}  // namespace stocura
