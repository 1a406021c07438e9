#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "features/audit/provider/scan/text_hash.h"

namespace stocura {

// A code of up to 32 hexadecimal digits packed four bits a digit (digit i
// at bits 4i of low, then high), with its length in digits; 0 means none.
struct HexKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::uint8_t length = 0;
    bool operator==(const HexKey&) const = default;

    static constexpr std::size_t kMaxDigits = 32;

    // From upper-case hexadecimal text; false when too long, empty or not hexadecimal.
    static bool fromText(std::string_view text, HexKey& key) {
        static constexpr auto kValues = [] {
            std::array<std::int8_t, 256> v{};
            v.fill(-1);
            for (int c = '0'; c <= '9'; ++c) v[std::size_t(c)] = std::int8_t(c - '0');
            for (int c = 'A'; c <= 'F'; ++c) v[std::size_t(c)] = std::int8_t(c - 'A' + 10);
            return v;
        }();
        if (text.empty() || text.size() > kMaxDigits) return false;
        key = HexKey{};
        int bad = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::int8_t digit = kValues[static_cast<unsigned char>(text[i])];
            bad |= digit;
            const std::uint64_t bits = std::uint64_t(std::uint8_t(digit) & 0x0F);
            if (i < 16) {
                key.low |= bits << (4 * i);
            } else {
                key.high |= bits << (4 * (i - 16));
            }
        }
        key.length = static_cast<std::uint8_t>(text.size());
        return bad >= 0;
    }

    // From bytes whose hexadecimal text is the code (two digits a byte, high
    // nibble first): the same key as fromText of that text.
    static bool fromBytes(const std::uint8_t* bytes, std::size_t size, HexKey& key) {
        if (size == 0 || size * 2 > kMaxDigits) return false;
        std::uint64_t words[2] = {0, 0};
        std::memcpy(words, bytes, size);
        key.low = swapNibbles(words[0]);
        key.high = swapNibbles(words[1]);
        key.length = static_cast<std::uint8_t>(size * 2);
        return true;
    }

private:
    // Byte b (little-endian) holds digits 2b (high nibble) and 2b+1.
    static std::uint64_t swapNibbles(std::uint64_t x) {
        return ((x & 0x0F0F0F0F0F0F0F0FULL) << 4) | ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL);
    }
};

// A hash table keyed by normalised tag codes (upper-case hexadecimal text).
// Codes of up to 32 digits are packed (HexKey) into the slot itself,
// so a lookup touches one slot of one flat array (open addressing, linear
// probing) and allocates nothing; longer codes go to an ordinary map.
// Inserting may move the values: do not keep pointers across an insert.
template <class V>
class HexKeyTable {
public:
    static constexpr std::size_t kInlineDigits = 32;

    std::size_t size() const { return used_ + long_.size(); }

    void clear() {
        slots_.clear();
        used_ = 0;
        long_.clear();
    }

    void reserve(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < count * 2) capacity *= 2;
        if (capacity > slots_.size()) rehash(capacity);
    }

    V* find(std::string_view key) {
        HexKey p;
        if (!HexKey::fromText(key, p)) {
            auto it = long_.find(key);
            return it == long_.end() ? nullptr : &it->second;
        }
        return find(p);
    }
    const V* find(std::string_view key) const { return const_cast<HexKeyTable*>(this)->find(key); }

    const V* find(const HexKey& p) const { return const_cast<HexKeyTable*>(this)->find(p); }

    // Looks up a packed key (only codes that fit one).
    V* find(const HexKey& p) {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hashOf(p) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.length == 0) return nullptr;
            if (s.low == p.low && s.high == p.high && s.length == p.length) return &s.value;
        }
    }

    // Adds a key that is not in the table yet.
    V& insert(std::string_view key, V value) {
        HexKey p;
        if (!HexKey::fromText(key, p)) return long_.emplace(std::string(key), std::move(value)).first->second;
        if ((used_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
        ++used_;
        return place(p, std::move(value));
    }

private:
    // Laid out flat (not as a HexKey) so that a slot of 8-byte values is 32 bytes.
    struct Slot {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        V value{};
        std::uint8_t length = 0;  // 0: empty
    };

    static std::size_t hashOf(const HexKey& p) {
        std::uint64_t h = p.low * 0x9E3779B97F4A7C15ULL;
        h ^= (p.high + p.length) * 0xC2B2AE3D27D4EB4FULL;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }

    V& place(const HexKey& p, V value) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hashOf(p) & mask;
        while (slots_[i].length != 0) i = (i + 1) & mask;
        slots_[i].low = p.low;
        slots_[i].high = p.high;
        slots_[i].length = p.length;
        slots_[i].value = std::move(value);
        return slots_[i].value;
    }

    void rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        for (Slot& s : old) {
            if (s.length != 0) place(HexKey{s.low, s.high, s.length}, std::move(s.value));
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::unordered_map<std::string, V, TextHash, std::equal_to<>> long_;
};

}  // namespace stocura
