#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "features/audit/provider/hex_key_table.h"

namespace stocura {

// Tag codes -> 32-bit results, laid out for the repeat check of the scan's
// hot loop: a code of up to 24 digits (a 96-bit EPC) sits with its result in
// one 16-byte slot of a flat array, so a lookup reads one slot (rarely two)
// and the whole table stays small enough for the cache at 100,000 codes.
// Longer codes and results of 2^27 or more go to a HexKeyTable beside it.
class ReadResultTable {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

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

    // The result of a code, or kNone.
    std::uint32_t find(const HexKey& key) const {
        if (key.length <= kMaxShortDigits && !slots_.empty()) {
            const std::uint32_t high = static_cast<std::uint32_t>(key.high);
            const std::size_t mask = slots_.size() - 1;
            for (std::size_t i = hashOf(key.low, high, key.length) & mask;; i = (i + 1) & mask) {
                const Slot& s = slots_[i];
                if (s.meta == 0) break;
                if (s.low == key.low && s.high == high && (s.meta & kLengthMask) == key.length) return s.meta >> kLengthBits;
            }
        }
        if (wide_.size() == 0) return kNone;
        const std::uint32_t* wide = wide_.find(key);
        return wide ? *wide : kNone;
    }

    std::uint32_t find(std::string_view code) const {
        HexKey key;
        if (HexKey::fromText(code, key)) return find(key);
        const std::uint32_t* wide = wide_.find(code);
        return wide ? *wide : kNone;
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
        place(key.low, static_cast<std::uint32_t>(key.high), (result << kLengthBits) | key.length);
    }

private:
    static constexpr unsigned kLengthBits = 5;
    static constexpr std::uint32_t kLengthMask = (1u << kLengthBits) - 1;
    static constexpr std::uint8_t kMaxShortDigits = 24;  // digits 16..23 fill the 32-bit high word
    static constexpr std::uint32_t kMaxShortResult = (1u << (32 - kLengthBits)) - 1;
    static constexpr std::size_t kMinCapacity = 16;

    // digits 0..15 in low, 16..23 in high; meta: result << 5 | length, 0 when empty.
    struct Slot {
        std::uint64_t low = 0;
        std::uint32_t high = 0;
        std::uint32_t meta = 0;
    };
    static_assert(sizeof(Slot) == 16);

    // At most four fifths full: linear probing stays short, and 100,000
    // codes take 2 MB instead of 4.
    static bool fits(std::size_t count, std::size_t capacity) { return count * 5 <= capacity * 4; }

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
