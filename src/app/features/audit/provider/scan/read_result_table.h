#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "features/audit/provider/scan/hex_key_table.h"

namespace stocura {

// Tag codes -> 32-bit results, laid out for the repeat check of the scan's
// hot loop: a code of up to 24 digits (a 96-bit EPC) sits with its result in
// one 16-byte slot of a flat array, so a lookup reads one slot (rarely two)
// and the whole table stays small enough for the cache at 100,000 codes.
// Each such slot also carries a small mark (1..kMaxMark, 0: none) that the
// owner may set and read in the same lookup. Longer codes and results of
// 2^22 or more go to a HexKeyTable beside it; they carry no mark.
class ReadResultTable {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr std::uint32_t kMaxMark = 31;

    struct Entry {
        std::uint32_t result = kNone;
        std::uint32_t mark = 0;
    };

    std::size_t size() const { return used_ + wide_.size(); }

    void clear() {
        slots_.clear();
        used_ = 0;
        wide_.clear();
    }

    void reserve(std::size_t count) {
        std::size_t capacity = kMinCapacity;
        while (!fits(count, capacity)) capacity *= 2;
        if (capacity > slots_.size()) rehash(capacity);
    }

    // The result of a code (kNone when absent) and its mark.
    Entry lookup(const HexKey& key) const {
        if (const Slot* s = slotOf(key)) return {s->meta >> kResultShift, (s->meta >> kLengthBits) & kMaxMark};
        if (wide_.size() == 0) return {};
        const std::uint32_t* wide = wide_.find(key);
        return {wide ? *wide : kNone, 0};
    }

    // The result of a code, or kNone.
    std::uint32_t find(const HexKey& key) const { return lookup(key).result; }

    std::uint32_t find(std::string_view code) const {
        HexKey key;
        if (HexKey::fromText(code, key)) return find(key);
        const std::uint32_t* wide = wide_.find(code);
        return wide ? *wide : kNone;
    }

    // Marks a code held in a slot (mark 0 removes the mark); does nothing
    // for other codes.
    void setMark(const HexKey& key, std::uint32_t mark) {
        if (Slot* s = const_cast<Slot*>(slotOf(key))) s->meta = (s->meta & ~kMarkMask) | (mark << kLengthBits);
    }
    void setMark(std::string_view code, std::uint32_t mark) {
        if (HexKey key; HexKey::fromText(code, key)) setMark(key, mark);
    }

    // Removes every mark (one pass over the slots).
    void clearMarks() {
        for (Slot& s : slots_) s.meta &= ~kMarkMask;
    }

    // Adds a code that is not in the table yet.
    void insert(std::string_view code, std::uint32_t result) {
        HexKey key;
        if (!HexKey::fromText(code, key) || key.length > kMaxShortDigits || result > kMaxShortResult) {
            wide_.insert(code, result);
            return;
        }
        if (!fits(used_ + 1, slots_.size())) rehash(slots_.empty() ? kMinCapacity : slots_.size() * 2);
        ++used_;
        place(key.low, static_cast<std::uint32_t>(key.high), (result << kResultShift) | key.length);
    }

    // The slot where a code's probe starts (null when it has none): a caller
    // adding many codes prefetches it a few codes ahead, so the misses
    // overlap. (The prefetch stays with the caller: GCC drops calls of a
    // function that only prefetches, seeing no effect.)
    const void* probeStart(std::string_view code) const {
        HexKey key;
        if (slots_.empty() || !HexKey::fromText(code, key) || key.length > kMaxShortDigits) return nullptr;
        return &slots_[hashOf(key.low, static_cast<std::uint32_t>(key.high), key.length) & (slots_.size() - 1)];
    }
    // Adds a code unless it is held already: one probe instead of a find
    // and an insert. Returns the result held before, or kNone when added.
    std::uint32_t insertIfAbsent(std::string_view code, std::uint32_t result) {
        HexKey key;
        if (!HexKey::fromText(code, key) || key.length > kMaxShortDigits || result > kMaxShortResult) {
            if (const std::uint32_t held = find(code); held != kNone) return held;
            wide_.insert(code, result);
            return kNone;
        }
        if (!fits(used_ + 1, slots_.size())) rehash(slots_.empty() ? kMinCapacity : slots_.size() * 2);
        const std::uint32_t high = static_cast<std::uint32_t>(key.high);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hashOf(key.low, high, key.length) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.meta == 0) {
                ++used_;
                s = Slot{key.low, high, (result << kResultShift) | key.length};
                return kNone;
            }
            if (s.low == key.low && s.high == high && (s.meta & kLengthMask) == key.length)
                return s.meta >> kResultShift;
        }
    }

private:
    static constexpr unsigned kLengthBits = 5;
    static constexpr unsigned kMarkBits = 5;
    static constexpr unsigned kResultShift = kLengthBits + kMarkBits;
    static constexpr std::uint32_t kLengthMask = (1u << kLengthBits) - 1;
    static constexpr std::uint32_t kMarkMask = kMaxMark << kLengthBits;
    static_assert(kMaxMark == (1u << kMarkBits) - 1);
    static constexpr std::uint8_t kMaxShortDigits = 24;  // digits 16..23 fill the 32-bit high word
    static constexpr std::uint32_t kMaxShortResult = (1u << (32 - kResultShift)) - 1;
    static constexpr std::size_t kMinCapacity = 16;

    // digits 0..15 in low, 16..23 in high; meta: result << 10 | mark << 5 |
    // length, 0 when empty (a held code has a length of at least 1).
    struct Slot {
        std::uint64_t low = 0;
        std::uint32_t high = 0;
        std::uint32_t meta = 0;
    };
    static_assert(sizeof(Slot) == 16);

    // At most four fifths full: linear probing stays short, and 100,000
    // codes take 2 MB instead of 4.
    static bool fits(std::size_t count, std::size_t capacity) { return count * 5 <= capacity * 4; }

    const Slot* slotOf(const HexKey& key) const {
        if (key.length > kMaxShortDigits || slots_.empty()) return nullptr;
        const std::uint32_t high = static_cast<std::uint32_t>(key.high);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hashOf(key.low, high, key.length) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.meta == 0) return nullptr;
            if (s.low == key.low && s.high == high && (s.meta & kLengthMask) == key.length) return &s;
        }
    }

    static std::size_t hashOf(std::uint64_t low, std::uint32_t high, std::uint32_t length) {
        std::uint64_t h = low * 0x9E3779B97F4A7C15ULL;
        h ^= (std::uint64_t(high) << 5 | length) * 0xC2B2AE3D27D4EB4FULL;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }

    void place(std::uint64_t low, std::uint32_t high, std::uint32_t meta) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hashOf(low, high, meta & kLengthMask) & mask;
        while (slots_[i].meta != 0) i = (i + 1) & mask;
        slots_[i] = Slot{low, high, meta};
    }

    void rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        for (const Slot& s : old) {
            if (s.meta != 0) place(s.low, s.high, s.meta);
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    HexKeyTable<std::uint32_t> wide_;
};

}  // namespace stocura
