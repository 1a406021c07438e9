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

// The data of an inventory reply that carries a read: a successful 0xE1
// reply with at least one 16-bit word (shorter data is the reader's status
// byte, not a tag). Gives the data's size, 0 for any other frame.
inline std::size_t tagDataSize(const std::uint8_t* frame, std::size_t size) {
    constexpr std::size_t kMinDataBytes = 2;
    if (!isOk(frame, size) || cmdOf(frame, size) != 0xE1 || size < 4 + kMinDataBytes) return 0;
    return size - 4;
}
inline const std::uint8_t* tagData(const std::uint8_t* frame) { return frame + 3; }

// Upper-case hexadecimal text of bytes, written into out (2 * size characters).
inline std::string_view hexText(const std::uint8_t* bytes, std::size_t size, char* out) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return {out, 2 * size};
}

// Upper-case hexadecimal text of an inventory reply's data (bytes 3 up to the
// checksum), written into out, which must hold 2 * size characters. Empty for
// anything but a successful 0xE1 reply carrying at least one 16-bit word
// (shorter data is the reader's status byte, not a tag).
inline std::string_view extractEpc(const std::uint8_t* frame, std::size_t size, char* out) {
    const std::size_t dataSize = tagDataSize(frame, size);
    if (dataSize == 0) return {};
    return hexText(tagData(frame), dataSize, out);
}

}  // namespace stocura::epc_reply
