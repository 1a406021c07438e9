#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

// Frames of the VH88 reader. Commands are 0x40, LEN, CMD, data, CHK; replies
// have the same layout with head 0xF0 (done) or 0xF4 (error). LEN counts the
// data bytes plus 2, so a whole frame is LEN + 2 bytes; CHK is the two's
// complement of the sum of the bytes before it, so a sound frame's bytes add
// up to 0 (mod 256). What a frame means is left to its reader.
namespace stocura::vh88 {

inline constexpr std::uint8_t kCommandHead = 0x40;
inline constexpr std::uint8_t kReplyOk = 0xF0;
inline constexpr std::uint8_t kReplyError = 0xF4;

// Byte positions; the data starts at kDataIndex.
inline constexpr std::size_t kHeadIndex = 0;
inline constexpr std::size_t kLengthIndex = 1;
inline constexpr std::size_t kCommandIndex = 2;
inline constexpr std::size_t kDataIndex = 3;
// Head, LEN, CMD and CHK: the size of a frame without data.
inline constexpr std::size_t kMinFrameSize = 4;

// The longest reply this reader sends, in data bytes. The settings replies
// carry a handful of bytes (the time: 6, the TID/USER setting: 4); the
// inventory reply is the longest: the EPC bank (PC word plus at most 31 EPC
// words, the PC's 5-bit length field) followed by the TID and the USER words
// when their reading is on (at most 8 words each).
inline constexpr std::size_t kMaxReplyDataSize = 2 + 31 * 2 + 8 * 2 + 8 * 2;
// A length byte above this cannot belong to a reply of this reader.
inline constexpr std::uint8_t kMaxReplyLength = kMaxReplyDataSize + 2;

constexpr bool isReplyHead(std::uint8_t byte) { return byte == kReplyOk || byte == kReplyError; }

// The size of the whole frame whose length byte is `lengthByte`.
constexpr std::size_t frameSize(std::uint8_t lengthByte) { return std::size_t(lengthByte) + 2; }

// The checksum of a run of values: the two's complement of the sum of their
// low eight bits.
template <class It>
constexpr std::uint8_t checksum(It first, It last) {
    unsigned sum = 0;
    for (; first != last; ++first) sum += static_cast<std::uint8_t>(*first);
    return static_cast<std::uint8_t>(-sum & 0xFF);
}
constexpr std::uint8_t checksum(const std::uint8_t* bytes, std::size_t count) { return checksum(bytes, bytes + count); }

// True when the bytes, checksum included, add up to 0 (mod 256).
constexpr bool sumsToZero(const std::uint8_t* bytes, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += bytes[i];
    return (sum & 0xFF) == 0;
}

// A well-formed command frame, exactly `size` bytes: head 0x40, a length byte
// that matches the size, a checksum that adds up.
constexpr bool isCommandFrame(const std::uint8_t* frame, std::size_t size) {
    return size >= kMinFrameSize && frame[kHeadIndex] == kCommandHead && frameSize(frame[kLengthIndex]) == size &&
           sumsToZero(frame, size);
}

// Head, LEN, CMD, data, CHK; every value stored as its low eight bits. No
// range checks: callers check their arguments.
template <class It>
QByteArray frame(std::uint8_t head, int command, It first, It last) {
    const auto count = static_cast<qsizetype>(std::distance(first, last));
    QByteArray bytes;
    bytes.reserve(count + static_cast<qsizetype>(kMinFrameSize));
    bytes.append(static_cast<char>(head));
    bytes.append(static_cast<char>((count + 2) & 0xFF));
    bytes.append(static_cast<char>(command & 0xFF));
    for (; first != last; ++first) bytes.append(static_cast<char>(static_cast<int>(*first) & 0xFF));
    bytes.append(static_cast<char>(checksum(bytes.cbegin(), bytes.cend())));
    return bytes;
}

template <class Range>
QByteArray commandFrame(int command, const Range& data) {
    return frame(kCommandHead, command, std::begin(data), std::end(data));
}
inline QByteArray commandFrame(int command, std::initializer_list<int> data = {}) {
    return frame(kCommandHead, command, data.begin(), data.end());
}

inline QByteArray replyFrame(std::uint8_t head, int command, const QByteArray& data) {
    return frame(head, command, data.cbegin(), data.cend());
}

inline const std::uint8_t* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}

}  // namespace stocura::vh88
