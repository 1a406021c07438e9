/*
 * Feeds reply bytes to VH88DeviceService's parsers: first every file of the fuzz seed corpus, then
 * 20000 seeded random inputs. For each input, parseAndCheck checks that any parsed reply agrees
 * with the raw bytes it came from.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <random>
#include <vector>

#include "core/service/vh88_device_service.h"
#include "support/test_paths.h"

namespace stocura {
namespace {

// Parses from an exactly sized heap buffer, so that ASan reports any read
// past the input, and checks what a returned record promises.
void parseAndCheck(const std::vector<char>& bytes) {
    // At least one byte is allocated, so an empty input still gets a real buffer; fromRawData does
    // not copy, so the parsers read this exactly sized block.
    const auto owned = std::make_unique<char[]>(std::max<std::size_t>(bytes.size(), 1));
    std::copy(bytes.begin(), bytes.end(), owned.get());
    const QByteArray input = QByteArray::fromRawData(owned.get(), static_cast<qsizetype>(bytes.size()));

    const auto response = VH88DeviceService::parseResponse(input);
    const auto version = VH88DeviceService::parseVersionResponse(input);
    // A version may only come from input that also parses as a reply.
    if (!response) {
        EXPECT_FALSE(version);
        return;
    }
    // Byte 1 is the length. A parsed reply promises that len + 2 bytes are present, that there are
    // len - 2 data bytes (never negative), and that byte len + 1 is the checksum of the bytes
    // before it.
    const int len = static_cast<quint8>(bytes[1]);
    ASSERT_GE(static_cast<int>(bytes.size()), len + 2);
    EXPECT_EQ(response->data.size(), std::max(0, len - 2));
    EXPECT_EQ(response->bootCode, static_cast<quint8>(bytes[0]));
    EXPECT_EQ(VH88DeviceService::calculateChecksum(input, len + 1), static_cast<quint8>(bytes[len + 1]));
    if (version) {
        EXPECT_TRUE(response->success);
        EXPECT_EQ(response->command, 0x18);
    }
}

TEST(ReplyParserRobustness, SeedCorpusReplays) {
    const QDir dir(testing::paths::fuzzCorpus());
    const auto files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << dir.path().toStdString();
    for (const auto& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        parseAndCheck(std::vector<char>(data.begin(), data.end()));
    }
}

TEST(ReplyParserRobustness, BoundedRandomInputs) {
    // The seed is fixed, so every run replays the same inputs.
    std::mt19937 random(0x5EED);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        std::vector<char> bytes(static_cast<std::size_t>(length(random)));
        for (auto& b : bytes) b = static_cast<char>(byte(random));
        // Mostly plausible heads and lengths, so the deeper paths run too.
        if (bytes.size() >= 2 && round % 4 != 0) {
            bytes[0] = static_cast<char>(round % 2 ? 0xF0 : 0xF4);
            bytes[1] = static_cast<char>(std::uniform_int_distribution<int>(0, static_cast<int>(bytes.size()))(random));
            // Rounds divisible by 3 among those also get a correct checksum when it fits. For
            // example, size 10 and length 5 put the checksum of bytes 0..5 into byte 6.
            if (round % 3 == 0 && static_cast<quint8>(bytes[1]) + 2 <= static_cast<int>(bytes.size())) {
                const int len = static_cast<quint8>(bytes[1]);
                std::vector<int> head(bytes.begin(), bytes.begin() + len + 1);
                bytes[len + 1] = static_cast<char>(VH88DeviceService::calculateChecksum(head));
            }
        }
        parseAndCheck(bytes);
        // Stops at the first failing round so that its number is reported.
        if (::testing::Test::HasFailure()) FAIL() << "round " << round;
    }
}

}  // namespace
}  // namespace stocura
