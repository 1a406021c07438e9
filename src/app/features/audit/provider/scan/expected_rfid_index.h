#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "features/audit/provider/scan/read_result_table.h"

namespace stocura {

// The expected codes in list order, indexed so that resolving a read does
// not test every code: the first code (in list order) that equals the read,
// is contained in it or contains it is found by
//  - an exact lookup;
//  - lookups of the read's windows of every shorter expected length;
//  - a substring test of only the longer codes, in order, stopping at the
//    best index found so far.
// Codes of the read's own length can only qualify by being equal to it.
class ExpectedRfidIndex {
public:
    ExpectedRfidIndex() = default;
    ExpectedRfidIndex(const ExpectedRfidIndex&) = delete;
    ExpectedRfidIndex& operator=(const ExpectedRfidIndex&) = delete;

    // codes: normalised, non-empty, without repeats, in list order.
    void assign(std::vector<std::string> codes);

    std::size_t size() const { return codes_.size(); }
    bool empty() const { return codes_.empty(); }
    const std::string& code(int index) const { return codes_[static_cast<std::size_t>(index)]; }
    // Position of an expected code, or -1.
    int indexOf(std::string_view code) const;
    // Position of the code a read resolves to, or -1 when it resolves to itself.
    int resolve(std::string_view read) const;

private:
    std::vector<std::string> codes_;
    ReadResultTable positions_;
    // Positions of the codes of each length, ascending.
    std::map<std::size_t, std::vector<int>> byLength_;
};

}  // namespace stocura
