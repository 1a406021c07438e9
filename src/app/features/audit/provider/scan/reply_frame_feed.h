#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "reader_protocol/vh88_frame.h"

namespace stocura {

// Reassembles the reader's reply frames (head 0xF0 or 0xF4, LEN, CMD, data,
// CHK; LEN + 2 bytes in all: reader_protocol/vh88_frame.h) from notifications that may split a frame or
// carry several. Bytes before a head byte are dropped. A frame whose bytes do
// not add up to 0 (mod 256) is corrupted: its head byte is dropped and the
// search goes on, so a bad length byte cannot swallow the frames behind it.
// A length byte longer than any reply of this reader (vh88::kMaxReplyLength)
// is corrupt at once: waiting for that many bytes would hold back the good
// frames behind it until more arrive, and for ever when the reader stops.
//
// Between two notifications the buffer holds at most the start of one frame
// (at most vh88::kMaxReplyLength + 1 bytes); its storage is reused, so feeding allocates nothing
// once it has grown to the largest notification.
class ReplyFrameFeed {
public:
    static constexpr std::uint8_t kOkHead = vh88::kReplyOk;
    static constexpr std::uint8_t kErrorHead = vh88::kReplyError;

    ReplyFrameFeed() { buffer_.reserve(512); }

    // Hands every complete, verified frame to onFrame(const std::uint8_t*, std::size_t),
    // in order. onFrame may call clear(); the rest of the bytes are then dropped.
    template <class OnFrame>
    void feed(const std::uint8_t* data, std::size_t size, OnFrame&& onFrame) {
        buffer_.insert(buffer_.end(), data, data + size);
        std::size_t pos = 0;
        feeding_ = true;
        cleared_ = false;
        while (buffer_.size() - pos >= 3) {
            const std::size_t head = findHead(pos);
            if (head == kNone) {
                pos = buffer_.size();
                break;
            }
            pos = head;
            if (buffer_.size() - pos < 3) break;
            const std::uint8_t lengthByte = buffer_[pos + vh88::kLengthIndex];
            if (lengthByte > vh88::kMaxReplyLength) {
                ++pos;
                continue;
            }
            const std::size_t length = vh88::frameSize(lengthByte);
            if (buffer_.size() - pos < length) break;
            if (!verifies(pos, length)) {
                ++pos;
                continue;
            }
            onFrame(static_cast<const std::uint8_t*>(buffer_.data() + pos), length);
            if (cleared_) break;
            pos += length;
        }
        feeding_ = false;
        if (cleared_) {
            buffer_.clear();
            cleared_ = false;
            return;
        }
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos));
    }

    // Forgets every buffered byte (a new scan starts from a clean buffer).
    void clear() {
        if (feeding_) {
            cleared_ = true;
        } else {
            buffer_.clear();
        }
    }

    std::size_t buffered() const { return buffer_.size(); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t findHead(std::size_t from) const {
        for (std::size_t i = from; i < buffer_.size(); ++i) {
            if (vh88::isReplyHead(buffer_[i])) return i;
        }
        return kNone;
    }

    bool verifies(std::size_t pos, std::size_t length) const { return vh88::sumsToZero(buffer_.data() + pos, length); }

    std::vector<std::uint8_t> buffer_;
    bool feeding_ = false;
    bool cleared_ = false;
};

}  // namespace stocura
