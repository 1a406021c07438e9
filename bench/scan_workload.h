#pragma once

// Reader reply streams for the scan benchmarks: inventory replies of random
// 24-digit codes, kept compactly (the whole byte stream in one block and the
// size of each notification), so that timed runs hand out views into the
// block (no copy, no allocation) and read a large workload front to back:
// what is measured is the program, not the benchmark's own input.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace stocura::bench {

using Code = std::vector<std::uint8_t>;

inline Code randomCode(std::mt19937_64& rng) {
    Code code(12);  // 24 hexadecimal digits
    for (auto& b : code) b = static_cast<std::uint8_t>(rng());
    return code;
}

inline QString hexText(const Code& code) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(code.data()), qsizetype(code.size())).toHex().toUpper());
}

// One inventory reply (head F0, LEN, command E1) carrying the code.
inline QByteArray tagReply(const Code& epc) {
    QByteArray frame;
    frame.append(char(0xF0));
    frame.append(char(epc.size() + 2));
    frame.append(char(0xE1));
    for (auto b : epc) frame.append(char(b));
    unsigned sum = 0;
    for (char c : frame) sum += static_cast<std::uint8_t>(c);
    frame.append(char(-sum & 0xFF));
    return frame;
}

struct Workload {
    QStringList expected;
    QByteArray stream;
    // Bytes of each notification, in order: one frame each ...
    std::vector<std::uint8_t> frameSizes;
    // ... or random pieces of 1 to 20 bytes.
    std::vector<std::uint8_t> pieceSizes;
    std::int64_t frames = 0;
    std::int64_t distinctCodes = 0;
};

inline std::vector<std::uint8_t> cutAtRandom(const QByteArray& stream, std::mt19937_64& rng) {
    std::vector<std::uint8_t> chunks;
    std::uniform_int_distribution<int> size(1, 20);
    for (qsizetype pos = 0; pos < stream.size();) {
        const qsizetype n = std::min<qsizetype>(size(rng), stream.size() - pos);
        chunks.push_back(static_cast<std::uint8_t>(n));
        pos += n;
    }
    return chunks;
}

// Reads of the expected codes: every tenth frame a code not read before, the
// others a repeat of one already read (90 % repeats); ends when every code
// has been read.
inline Workload repeatedReads(int expectedCount) {
    std::mt19937_64 rng(expectedCount);
    std::vector<Code> codes;
    Workload w;
    for (int i = 0; i < expectedCount; ++i) {
        codes.push_back(randomCode(rng));
        w.expected.append(hexText(codes.back()));
    }
    std::size_t read = 0;
    for (std::int64_t i = 0; read < codes.size(); ++i) {
        const std::size_t pick = (i % 10 == 0) ? read++ : std::size_t(rng() % std::max<std::size_t>(read, 1));
        const QByteArray frame = tagReply(codes[pick]);
        w.stream.append(frame);
        w.frameSizes.push_back(static_cast<std::uint8_t>(frame.size()));
        ++w.frames;
    }
    w.distinctCodes = expectedCount;
    w.pieceSizes = cutAtRandom(w.stream, rng);
    return w;
}

// Distinct reads: `readCount` new codes, none of them among the
// `expectedCount` expected codes unless `readExpected`, in which case the
// reads are the expected codes themselves in a random order.
inline Workload distinctReads(int expectedCount, int readCount, bool readExpected, std::uint64_t seed = 4242) {
    std::mt19937_64 rng(seed);
    Workload w;
    std::vector<Code> codes;
    for (int i = 0; i < expectedCount; ++i) {
        codes.push_back(randomCode(rng));
        w.expected.append(hexText(codes.back()));
    }
    if (readExpected) {
        std::shuffle(codes.begin(), codes.end(), rng);
        codes.resize(std::size_t(std::min(readCount, expectedCount)));
    } else {
        codes.clear();
        for (int i = 0; i < readCount; ++i) codes.push_back(randomCode(rng));
    }
    for (const Code& code : codes) {
        const QByteArray frame = tagReply(code);
        w.stream.append(frame);
        w.frameSizes.push_back(static_cast<std::uint8_t>(frame.size()));
    }
    w.frames = std::int64_t(codes.size());
    w.distinctCodes = w.frames;
    w.pieceSizes = cutAtRandom(w.stream, rng);
    return w;
}

}  // namespace stocura::bench
