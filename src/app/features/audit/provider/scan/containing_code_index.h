#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stocura {

// Codes kept one after another in list order: code i is
// text[starts[i], starts[i + 1]). Normalised (0-9, A-F only).
struct CodeList {
    std::string text;
    std::vector<std::uint32_t> starts{0};

    std::size_t size() const { return starts.size() - 1; }
    std::string_view code(std::size_t i) const {
        return std::string_view(text).substr(starts[i], starts[i + 1] - starts[i]);
    }
};

// Finds the first code, in list order, that contains a read, without
// walking the list:
//  - reads of 1 to 4 digits: a table with, for every such text, the first
//    code containing it (built from the codes' 4-digit windows);
//  - reads of 8 digits or more: every 8-digit window of every code is filed
//    under a hash of the window, each bucket listing its codes in ascending
//    position, each with a few bits of a second hash of the window; a short
//    bucket of one of the read's windows is walked in order, codes whose
//    bits differ are passed over unread, and the first code that contains
//    the read is the answer;
//  - reads of 5 to 7 digits (no reader sends an odd number of digits, nor
//    three bytes): the codes from the last of the first positions of the
//    read's 4-digit windows on are tested in order.
// Building takes two passes over the codes' digits; the index holds 4 bytes
// per 8-digit window plus a small bucket table.
class ContainingCodeIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    void build(const CodeList& codes);
    void clear();

    // The position below `limit` of the first code that contains the read
    // (a non-empty normalised text), or kNone. A code equal to the read
    // counts as containing it.
    std::uint32_t firstContaining(std::string_view read, std::uint32_t limit, const CodeList& codes) const;

    // Bytes held, for the benchmark's notes.
    std::size_t memoryBytes() const;

private:
    static constexpr std::size_t kGram = 8;
    static constexpr std::size_t kShortest = 4;  // digits covered by the table

    std::uint32_t bucketOf(std::uint32_t gram) const { return (gram * 0x9E3779B1u) >> shift_; }
    // An entry: the code's position in the low bits, the window's check
    // bits above (none when positions need all 32 bits).
    std::uint32_t entryOf(std::uint32_t gram, std::uint32_t position) const {
        return checkBits_ == 0 ? position : ((gram * 0x85EBCA77u) >> (32 - checkBits_) << positionBits_) | position;
    }
    std::uint32_t scanFrom(std::uint32_t first, std::string_view read, std::uint32_t limit,
                           const CodeList& codes) const;

    // First code containing each text of 1..4 digits, by length then value.
    std::vector<std::uint32_t> shortFirst_;
    // Bucket b lists gramCodes_[heads_[b], heads_[b + 1]).
    std::vector<std::uint32_t> heads_;
    std::vector<std::uint32_t> gramCodes_;
    unsigned shift_ = 32;
    unsigned positionBits_ = 32;
    unsigned checkBits_ = 0;
    std::uint32_t positionMask_ = 0xFFFFFFFFu;
};

}  // namespace stocura
