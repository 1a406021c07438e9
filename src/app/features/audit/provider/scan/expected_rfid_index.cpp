/*
 * Holds the expected codes in list order, dropping repeats through the ReadResultTable and
 * recording each distinct length. seal sorts those lengths and builds the containment index. After
 * that, resolve finds the earliest code that equals the read, is contained in it, or contains it.
 */
#include "features/audit/provider/scan/expected_rfid_index.h"

#include <algorithm>

namespace stocura {

void ExpectedRfidIndex::assign(const std::vector<std::string>& codes) {
    begin(codes.size());
    for (const std::string& code : codes) append(code);
    seal();
}

void ExpectedRfidIndex::begin(std::size_t expectedCount) {
    codes_ = CodeList{};
    codes_.starts.reserve(expectedCount + 1);
    positions_.clear();
    positions_.reserve(expectedCount);
    lengths_.clear();
    containing_.clear();
}

bool ExpectedRfidIndex::append(std::string_view code) {
    // A repeat leaves the text untouched, so positions stay dense and each code keeps its first
    // position.
    if (positions_.insertIfAbsent(code, static_cast<std::uint32_t>(codes_.size())) != ReadResultTable::kNone)
        return false;
    codes_.text.append(code);
    codes_.starts.push_back(static_cast<std::uint32_t>(codes_.text.size()));
    if (std::find(lengths_.begin(), lengths_.end(), code.size()) == lengths_.end()) lengths_.push_back(code.size());
    return true;
}

void ExpectedRfidIndex::seal() {
    // Sorted so that resolveOther can stop at the first length that is not shorter than the read.
    std::sort(lengths_.begin(), lengths_.end());
    containing_.build(codes_);
}

int ExpectedRfidIndex::indexOf(std::string_view code) const {
    const std::uint32_t position = positions_.find(code);
    return position == ReadResultTable::kNone ? -1 : static_cast<int>(position);
}

int ExpectedRfidIndex::resolve(std::string_view read) const {
    if (empty() || read.empty()) return -1;
    if (const int exact = indexOf(read); exact >= 0) return exact;
    return resolveOther(read);
}

int ExpectedRfidIndex::resolveOther(std::string_view read) const {
    if (empty() || read.empty()) return -1;
    // best starts at kNone, the largest value, so any position found replaces it. Used as the
    // limit for longer codes, it leaves them unbounded when no shorter code matched.
    std::uint32_t best = ContainingCodeIndex::kNone;
    const std::size_t readLength = read.size();
    // Shorter codes contained in the read.
    for (const std::size_t width : lengths_) {
        // Example: for a 10-digit read and lengths 4, 8 and 12, there are 7 four-digit window
        // lookups and 3 eight-digit ones, and length 12 goes to the containment index.
        if (width >= readLength) break;
        for (std::size_t start = 0; start + width <= readLength; ++start)
            best = std::min(best, positions_.find(read.substr(start, width)));
    }
    // Longer codes that contain the read, before the best so far.
    if (!lengths_.empty() && lengths_.back() > readLength)
        best = std::min(best, containing_.firstContaining(read, best, codes_));
    return best == ContainingCodeIndex::kNone ? -1 : static_cast<int>(best);
}

std::size_t ExpectedRfidIndex::memoryBytes() const {
    return codes_.text.capacity() + codes_.starts.capacity() * sizeof(std::uint32_t) + containing_.memoryBytes();
}

}  // namespace stocura
