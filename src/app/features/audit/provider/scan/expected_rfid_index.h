#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "features/audit/provider/scan/containing_code_index.h"
#include "features/audit/provider/scan/read_result_table.h"

namespace stocura {

// The expected codes in list order, indexed so that resolving a read does
// not test every code: the first code (in list order) that equals the read,
// is contained in it or contains it is found by
//  - an exact lookup;
//  - lookups of the read's windows of every shorter expected length;
//  - for the longer codes, the ContainingCodeIndex, asked only for codes
//    before the best position found so far.
// Codes of the read's own length can only qualify by being equal to it.
class ExpectedRfidIndex {
public:
    ExpectedRfidIndex() = default;
    ExpectedRfidIndex(const ExpectedRfidIndex&) = delete;
    ExpectedRfidIndex& operator=(const ExpectedRfidIndex&) = delete;

    // codes: normalised, non-empty, in list order; a repeat is dropped.
    void assign(const std::vector<std::string>& codes);

    // The same in steps: begin, append each code (false for a repeat, which
    // is dropped), then seal before the first resolve.
    void begin(std::size_t expectedCount);
    bool append(std::string_view code);
    // Where append starts looking for `code` (null if nowhere in particular):
    // a caller may prefetch it a few codes ahead.
    const void* appendProbe(std::string_view code) const { return positions_.probeStart(code); }
    void seal();

    std::size_t size() const { return codes_.size(); }
    bool empty() const { return codes_.size() == 0; }
    std::string_view code(int index) const { return codes_.code(static_cast<std::size_t>(index)); }
    // Every expected code with its position.
    const ReadResultTable& positions() const { return positions_; }
    // Position of an expected code, or -1.
    int indexOf(std::string_view code) const;
    // Position of the code a read resolves to, or -1 when it resolves to itself.
    int resolve(std::string_view read) const;
    // The same for a read known not to be an expected code itself.
    int resolveOther(std::string_view read) const;

    // Bytes held by the codes and the containment index, for the benchmark's notes.
    std::size_t memoryBytes() const;

private:
    CodeList codes_;
    ReadResultTable positions_;
    // The lengths of the codes, ascending, each once.
    std::vector<std::size_t> lengths_;
    ContainingCodeIndex containing_;
};

}  // namespace stocura
