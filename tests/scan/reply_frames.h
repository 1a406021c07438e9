#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace stocura::testing {

// A reply frame as the reader sends it: head, LEN (data + 2), CMD, data and
// the checksum (all bytes add up to 0), or the given wrong checksum byte.
inline QByteArray replyFrame(std::uint8_t head, std::uint8_t cmd, std::vector<std::uint8_t> data,
                             std::optional<std::uint8_t> checksum = std::nullopt) {
    QByteArray frame;
    frame.append(char(head));
    frame.append(char((data.size() + 2) & 0xFF));
    frame.append(char(cmd));
    for (auto b : data) frame.append(char(b));
    unsigned sum = 0;
    for (char c : frame) sum += static_cast<std::uint8_t>(c);
    frame.append(char(checksum ? *checksum : static_cast<std::uint8_t>(-sum & 0xFF)));
    return frame;
}

// An inventory reply carrying one read.
inline QByteArray tagReply(std::vector<std::uint8_t> epc) { return replyFrame(0xF0, 0xE1, std::move(epc)); }

inline QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

// Splits a stream at random into pieces of 1..maxChunk bytes.
inline std::vector<QByteArray> randomChunks(const QByteArray& stream, std::mt19937& rng, int maxChunk = 20) {
    std::vector<QByteArray> chunks;
    std::uniform_int_distribution<int> size(1, maxChunk);
    for (qsizetype pos = 0; pos < stream.size();) {
        const qsizetype n = std::min<qsizetype>(size(rng), stream.size() - pos);
        chunks.push_back(stream.mid(pos, n));
        pos += n;
    }
    return chunks;
}

}  // namespace stocura::testing
