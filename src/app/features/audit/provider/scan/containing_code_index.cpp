#include "features/audit/provider/scan/containing_code_index.h"

#include <algorithm>
#include <bit>

namespace stocura {

namespace {

std::uint32_t digitOf(char c) { return c <= '9' ? std::uint32_t(c - '0') : std::uint32_t(c - 'A' + 10); }

// Texts of k digits are numbered from (16^k - 16) / 15: those of 1 digit
// from 0, of 2 from 16, of 3 from 272, of 4 from 4368.
constexpr std::size_t shortBase(std::size_t digits) { return ((std::size_t(1) << (4 * digits)) - 16) / 15; }
constexpr std::size_t kShortTableSize = shortBase(5);

std::uint32_t packed(std::string_view digits) {
    std::uint32_t v = 0;
    for (const char c : digits) v = (v << 4) | digitOf(c);
    return v;
}

void keepFirst(std::uint32_t& slot, std::uint32_t position) { slot = std::min(slot, position); }

}  // namespace

void ContainingCodeIndex::clear() {
    shortFirst_ = {};
    heads_ = {};
    gramCodes_ = {};
    shift_ = 32;
    positionBits_ = 32;
    checkBits_ = 0;
    positionMask_ = 0xFFFFFFFFu;
}

void ContainingCodeIndex::build(const CodeList& codes) {
    const std::size_t count = codes.size();
    shortFirst_.assign(kShortTableSize, kNone);
    std::size_t grams = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = codes.starts[i + 1] - codes.starts[i];
        if (length >= kGram) grams += length - kGram + 1;
    }
    // About sixteen windows a bucket: the table stays small enough for the
    // core's own cache, and a bucket's list is a cache line or two.
    const std::size_t buckets = std::max<std::size_t>(16, std::bit_ceil(std::max<std::size_t>(grams / 16, 1)));
    shift_ = 32 - unsigned(std::countr_zero(buckets));
    heads_.assign(buckets + 1, 0);
    positionBits_ = std::max(1u, unsigned(std::bit_width(count)));
    checkBits_ = positionBits_ >= 32 ? 0 : std::min(16u, 32 - positionBits_);
    positionMask_ = positionBits_ >= 32 ? 0xFFFFFFFFu : (1u << positionBits_) - 1;

    // Pass 1: bucket sizes, and the first code holding each 4-digit window
    // (codes come in list order, so the first one set stays; once every
    // window has its code, later codes change nothing there). The windows
    // set are listed, so deriving the shorter texts below costs what the
    // codes hold, not the whole table (a short list is set up quickly).
    std::vector<std::uint16_t> setWindows;
    setWindows.reserve(std::min<std::size_t>(0x10000, codes.text.size()));
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view code = codes.code(i);
        const auto position = std::uint32_t(i);
        if (code.size() < kShortest) {
            for (std::size_t a = 0; a < code.size(); ++a)
                for (std::size_t k = 1; a + k <= code.size(); ++k)
                    keepFirst(shortFirst_[shortBase(k) + packed(code.substr(a, k))], position);
            continue;
        }
        std::uint32_t window = 0;
        for (std::size_t j = 0; j < code.size(); ++j) {
            window = (window << 4) | digitOf(code[j]);
            if (setWindows.size() < 0x10000 && j + 1 >= kShortest) {
                std::uint32_t& first = shortFirst_[shortBase(kShortest) + (window & 0xFFFF)];
                if (first == kNone) {
                    first = position;
                    setWindows.push_back(std::uint16_t(window & 0xFFFF));
                }
            }
            if (j + 1 >= kGram) __builtin_prefetch(&heads_[bucketOf(window) + 1], 1);
        }
        // Counted after all are asked for: the misses overlap.
        window = 0;
        for (std::size_t j = 0; j < code.size(); ++j) {
            window = (window << 4) | digitOf(code[j]);
            if (j + 1 >= kGram) ++heads_[bucketOf(window) + 1];
        }
    }
    // Texts of 1..3 digits: a code of 4 digits or more holds one in some
    // 4-digit window of it, so the first code holding any window that
    // contains the text is the first code (of that size) containing it.
    for (const std::uint32_t g : setWindows) {
        const std::uint32_t first = shortFirst_[shortBase(kShortest) + g];
        for (std::size_t k = 1; k < kShortest; ++k)
            for (std::size_t a = 0; a + k <= kShortest; ++a) {
                const std::uint32_t sub = (g >> (4 * (kShortest - a - k))) & ((1u << (4 * k)) - 1);
                keepFirst(shortFirst_[shortBase(k) + sub], first);
            }
    }

    // Pass 2: fill the buckets; each lists its codes in ascending position.
    for (std::size_t b = 0; b < buckets; ++b) heads_[b + 1] += heads_[b];
    gramCodes_.resize(grams);
    std::vector<std::uint32_t> next(heads_.begin(), heads_.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view code = codes.code(i);
        if (code.size() < kGram) continue;
        std::uint32_t window = 0;
        std::size_t j = 0;
        for (; j + 1 < kGram; ++j) window = (window << 4) | digitOf(code[j]);
        const std::uint32_t head = window;
        for (std::size_t k = j; k < code.size(); ++k) {
            window = (window << 4) | digitOf(code[k]);
            __builtin_prefetch(&next[bucketOf(window)], 1);
        }
        window = head;
        for (; j < code.size(); ++j) {
            window = (window << 4) | digitOf(code[j]);
            std::uint32_t& slot = next[bucketOf(window)];
            gramCodes_[slot++] = entryOf(window, std::uint32_t(i));
        }
    }
}

std::uint32_t ContainingCodeIndex::scanFrom(std::uint32_t first, std::string_view read, std::uint32_t limit,
                                            const CodeList& codes) const {
    const auto end = std::min<std::size_t>(limit, codes.size());
    for (std::size_t p = first; p < end; ++p) {
        if (codes.code(p).find(read) != std::string_view::npos) return std::uint32_t(p);
    }
    return kNone;
}

std::uint32_t ContainingCodeIndex::firstContaining(std::string_view read, std::uint32_t limit,
                                                   const CodeList& codes) const {
    if (read.empty() || shortFirst_.empty()) return kNone;
    if (read.size() <= kShortest) {
        const std::uint32_t first = shortFirst_[shortBase(read.size()) + packed(read)];
        return first < limit ? first : kNone;
    }
    if (read.size() < kGram) {
        // Every 4-digit window of the read lies in the code sought, so it
        // comes no earlier than the latest of their first holders.
        std::uint32_t from = 0;
        for (std::size_t a = 0; a + kShortest <= read.size(); ++a) {
            const std::uint32_t first = shortFirst_[shortBase(kShortest) + packed(read.substr(a, kShortest))];
            if (first == kNone) return kNone;
            from = std::max(from, first);
        }
        return scanFrom(from, read, limit, codes);
    }
    // A bucket of one of the read's windows: the first short one, else the
    // shortest. A code holding the read holds each of its windows, so it is
    // listed in every one of them.
    constexpr std::uint32_t kShortBucket = 32;
    std::uint32_t window = 0;
    std::uint32_t chosenWindow = 0;
    std::uint32_t chosenSize = kNone;
    for (std::size_t j = 0; j < read.size(); ++j) {
        window = (window << 4) | digitOf(read[j]);
        if (j + 1 < kGram) continue;
        const std::uint32_t bucket = bucketOf(window);
        const std::uint32_t size = heads_[bucket + 1] - heads_[bucket];
        if (size < chosenSize) {
            chosenSize = size;
            chosenWindow = window;
            if (size <= kShortBucket) break;
        }
    }
    const std::uint32_t bucket = bucketOf(chosenWindow);
    const std::uint32_t check = entryOf(chosenWindow, 0);
    std::uint32_t tested = kNone;
    for (std::uint32_t e = heads_[bucket]; e < heads_[bucket + 1]; ++e) {
        const std::uint32_t entry = gramCodes_[e];
        const std::uint32_t p = entry & positionMask_;
        if (p >= limit) break;
        if ((entry & ~positionMask_) != check || p == tested) continue;  // another window, or a code with it twice
        tested = p;
        if (codes.code(p).find(read) != std::string_view::npos) return p;
    }
    return kNone;
}

std::size_t ContainingCodeIndex::memoryBytes() const {
    return (shortFirst_.capacity() + heads_.capacity() + gramCodes_.capacity()) * sizeof(std::uint32_t);
}

}  // namespace stocura
