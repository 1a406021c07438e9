#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stocura::vh88 {

// Upper-case hexadecimal text of bytes, two digits a byte, written into out
// (which holds 2 * size characters). Allocates nothing.
inline std::string_view hexText(const std::uint8_t* bytes, std::size_t size, char* out) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return {out, 2 * size};
}

}  // namespace stocura::vh88
