#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader_protocol/hex_text.h"
#include "reader_protocol/vh88_frame.h"

namespace stocura::epc_reply {

// Reading one reply frame of the inventory (format: reader_protocol/vh88_frame.h).

inline int cmdOf(const std::uint8_t* frame, std::size_t size) {
    return size <= vh88::kCommandIndex ? -1 : frame[vh88::kCommandIndex];
}
inline bool isOk(const std::uint8_t* frame, std::size_t size) {
    return size > 0 && frame[vh88::kHeadIndex] == vh88::kReplyOk;
}
inline bool isErr(const std::uint8_t* frame, std::size_t size) {
    return size > 0 && frame[vh88::kHeadIndex] == vh88::kReplyError;
}

// The reader's error code (byte 3), or -1 when the frame is too short.
inline int errorCodeOf(const std::uint8_t* frame, std::size_t size) {
    return size <= vh88::kDataIndex ? -1 : frame[vh88::kDataIndex];
}

// The data of an inventory reply that carries a read: a successful 0xE1
// reply with at least one 16-bit word (shorter data is the reader's status
// byte, not a tag). Gives the data's size, 0 for any other frame.
inline std::size_t tagDataSize(const std::uint8_t* frame, std::size_t size) {
    constexpr std::size_t kMinDataBytes = 2;
    if (!isOk(frame, size) || cmdOf(frame, size) != 0xE1 || size < vh88::kMinFrameSize + kMinDataBytes) return 0;
    return size - vh88::kMinFrameSize;
}
inline const std::uint8_t* tagData(const std::uint8_t* frame) { return frame + vh88::kDataIndex; }

// Upper-case hexadecimal text of an inventory reply's data (bytes 3 up to the
// checksum), written into out, which must hold 2 * size characters. Empty for
// anything but a successful 0xE1 reply carrying at least one 16-bit word
// (shorter data is the reader's status byte, not a tag).
inline std::string_view extractEpc(const std::uint8_t* frame, std::size_t size, char* out) {
    const std::size_t dataSize = tagDataSize(frame, size);
    if (dataSize == 0) return {};
    return vh88::hexText(tagData(frame), dataSize, out);
}

}  // namespace stocura::epc_reply
