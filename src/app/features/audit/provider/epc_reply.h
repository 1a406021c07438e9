#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stocura::epc_reply {

// Reading one reply frame of the inventory.

inline int cmdOf(const std::uint8_t* frame, std::size_t size) { return size < 3 ? -1 : frame[2]; }
inline bool isOk(const std::uint8_t* frame, std::size_t size) { return size > 0 && frame[0] == 0xF0; }
inline bool isErr(const std::uint8_t* frame, std::size_t size) { return size > 0 && frame[0] == 0xF4; }

// The reader's error code (byte 3), or -1 when the frame is too short.
inline int errorCodeOf(const std::uint8_t* frame, std::size_t size) { return size < 4 ? -1 : frame[3]; }

// Upper-case hexadecimal text of an inventory reply's data (bytes 3 up to the
// checksum), written into out, which must hold 2 * size characters. Empty for
// anything but a successful 0xE1 reply carrying at least one 16-bit word
// (shorter data is the reader's status byte, not a tag).
inline std::string_view extractEpc(const std::uint8_t* frame, std::size_t size, char* out) {
    constexpr std::size_t kMinDataBytes = 2;
    if (!isOk(frame, size) || cmdOf(frame, size) != 0xE1 || size < 4 + kMinDataBytes) return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::size_t dataSize = size - 4;
    for (std::size_t i = 0; i < dataSize; ++i) {
        const std::uint8_t b = frame[3 + i];
        out[2 * i] = kDigits[b >> 4];
        out[2 * i + 1] = kDigits[b & 0x0F];
    }
    return {out, 2 * dataSize};
}

}  // namespace stocura::epc_reply
