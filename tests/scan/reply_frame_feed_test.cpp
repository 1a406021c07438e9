/*
 * Tests the reader link's byte-level pieces: the command frames ReaderFrameWriter builds, the
 * ReplyFrameFeed that cuts BLE notifications back into checksummed reply frames, and the epc_reply
 * helpers that read a tag code out of one frame. Each feed test pushes notifications through
 * feedAll and compares the frames handed on, plus what stays buffered. A seeded fuzz run then
 * checks that the feed gives the same frames however the stream is cut.
 */
#include "features/audit/provider/scan/reply_frame_feed.h"

#include <gtest/gtest.h>

#include <random>

#include "features/audit/provider/scan/epc_reply.h"
#include "features/audit/provider/scan/reader_frame_writer.h"
#include "reply_frames.h"

namespace stocura::testing {
namespace {

// Feeds each notification in order into the same feed, so a frame split across notifications must
// be joined by the feed's own buffer. Each frame is copied while the callback runs.
std::vector<QByteArray> feedAll(ReplyFrameFeed& feed, const std::vector<QByteArray>& notifications) {
    std::vector<QByteArray> frames;
    for (const auto& n : notifications) {
        feed.feed(reinterpret_cast<const std::uint8_t*>(n.constData()), std::size_t(n.size()),
                  [&](const std::uint8_t* f, std::size_t size) {
                      frames.push_back(QByteArray(reinterpret_cast<const char*>(f), qsizetype(size)));
                  });
    }
    return frames;
}

TEST(ReaderFrameWriter, BuildsTheInventoryAndPowerFrames) {
    struct Case {
        QByteArray frame;
        QByteArray expected;
    };
    // Every expected frame ends with the byte that brings the sum of all its bytes to 0 mod 256.
    // For example, powerFrame(30) is 40 03 04 1E: the sum is 0x65, and 0x100 - 0x65 = 0x9B.
    const Case cases[] = {
        {reader_frames::inventoryStartFrame(), bytes({0x40, 0x03, 0xE1, 0x01, 0xDB})},
        {reader_frames::inventoryStopFrame(), bytes({0x40, 0x03, 0xE1, 0x00, 0xDC})},
        {reader_frames::powerFrame(30), bytes({0x40, 0x03, 0x04, 0x1E, 0x9B})},
        {reader_frames::powerFrame(20), bytes({0x40, 0x03, 0x04, 0x14, 0xA5})},
        {reader_frames::buildCmd(0x18, {}), bytes({0x40, 0x02, 0x18, 0xA6})},
        {reader_frames::buildCmd(0x15, {1, 0, 0, 6}), bytes({0x40, 0x06, 0x15, 0x01, 0x00, 0x00, 0x06, 0x9E})},
    };
    // Comparing hex strings makes a failure print both frames byte by byte.
    for (const auto& c : cases) EXPECT_EQ(c.frame.toHex(' '), c.expected.toHex(' '));
    // 0x40 + 0x03 + 0x04 = 0x47, and its two's complement in one byte is 0xB9. An empty array sums
    // to 0, whose complement is 0.
    EXPECT_EQ(reader_frames::twosComplementSum(bytes({0x40, 0x03, 0x04})), 0xB9);
    EXPECT_EQ(reader_frames::twosComplementSum(QByteArray()), 0);
}

// Notifications in, frames out. Rows marked "mended" differ from reading the
// frame length alone: a frame whose checksum does not verify is dropped.
TEST(ReplyFrameFeed, ReassemblesFramesFromNotifications) {
    const QByteArray tag = tagReply({0xAA, 0xBB, 0xCC, 0xDD});
    const QByteArray tag2 = tagReply({0x11, 0x22});
    // Same bytes as tag, but with a forced 0x00 checksum, so only the checksum check can reject
    // it.
    const QByteArray badChecksum = replyFrame(0xF0, 0xE1, {0xAA, 0xBB, 0xCC, 0xDD}, 0x00);
    QByteArray badLength = tag;
    // The length byte counts everything after itself except the head, so a frame's total size is
    // LEN + 2, here 0x40 + 2 = 66.
    badLength[1] = char(0x40);  // claims 66 bytes
    QByteArray overlong = tag;
    overlong[1] = char(0xFF);  // longer than any reply of the reader
    QByteArray justTooLong = tag;
    // The smallest length byte the feed must treat as corrupt rather than wait for.
    justTooLong[1] = char(vh88::kMaxReplyLength + 1);
    struct Case {
        const char* name;
        std::vector<QByteArray> notifications;
        std::vector<QByteArray> frames;
        // Bytes still held by the feed after the last notification, read through buffered().
        std::size_t leftOver;
    };
    // The cases show that up to two headless bytes are kept, while three are discarded. A frame
    // whose checksum fails is skipped without swallowing what follows, so a later valid frame is
    // still found.
    const Case cases[] = {
        {"one frame", {tag}, {tag}, 0},
        {"split over two notifications", {tag.left(4), tag.mid(4)}, {tag}, 0},
        {"two frames in one notification", {tag + tag2}, {tag, tag2}, 0},
        {"bytes before the head are dropped", {bytes({0x12, 0x34}) + tag}, {tag}, 0},
        {"three bytes without head: emptied", {bytes({0x01, 0x02, 0x03})}, {}, 0},
        {"two bytes without head wait", {bytes({0x01, 0x02})}, {}, 2},
        {"...and are dropped with the next", {bytes({0x01, 0x02}), tag}, {tag}, 0},
        {"incomplete frame waits", {tag.left(5)}, {}, 5},
        {"error frame", {replyFrame(0xF4, 0xE1, {0x07})}, {replyFrame(0xF4, 0xE1, {0x07})}, 0},
        {"mended: wrong checksum gives nothing", {badChecksum}, {}, 0},
        {"mended: wrong checksum does not hide the next frame", {badChecksum + tag2}, {tag2}, 0},
        {"mended: bad length byte does not swallow the frames behind it",
         {badLength + tag2 + tag2 + QByteArray(60, char(0x00))},
         {tag2, tag2},
         0},
        {"mended: corrupted length, stream stops right after the good frames",
         {overlong + tag2 + tag2},
         {tag2, tag2},
         0},
        {"mended: ...also when the frames arrive in pieces",
         {overlong.left(2), overlong.mid(2) + tag2.left(3), tag2.mid(3) + tag},
         {tag2, tag},
         0},
        {"mended: one over the longest reply is corrupt", {justTooLong + tag2}, {tag2}, 0},
        {"a length within the longest reply waits",
         {bytes({0xF0, int(vh88::kMaxReplyLength)}) + tag2},
         {},
         std::size_t(tag2.size()) + 2},
    };
    // Each case gets a fresh feed, so nothing buffered by one row leaks into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyFrameFeed feed;
        const auto frames = feedAll(feed, c.notifications);
        // ASSERT rather than EXPECT, so the loop below never indexes past the shorter list.
        ASSERT_EQ(frames.size(), c.frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].toHex(' '), c.frames[i].toHex(' '));
        EXPECT_EQ(feed.buffered(), c.leftOver);
    }
}

// After clear(), the first four bytes are gone. The tail alone (two bytes, no head) only waits,
// and those two bytes are dropped once a whole frame follows.
TEST(ReplyFrameFeed, ClearDropsAPartialFrame) {
    const QByteArray tag = tagReply({0xAA, 0xBB});
    ReplyFrameFeed feed;
    EXPECT_TRUE(feedAll(feed, {tag.left(4)}).empty());
    feed.clear();
    EXPECT_TRUE(feedAll(feed, {tag.mid(4)}).empty());
    EXPECT_EQ(feedAll(feed, {tag}).size(), 1u);
}

// The stream holds two whole frames and a 3-byte piece. Clearing from inside the callback must
// stop the feed from handing on the second frame and leave nothing buffered.
TEST(ReplyFrameFeed, ClearWhileHandingOnAFrameDropsTheRest) {
    const QByteArray tag = tagReply({0xAA, 0xBB});
    ReplyFrameFeed feed;
    int frames = 0;
    const QByteArray stream = tag + tag + tag.left(3);
    feed.feed(reinterpret_cast<const std::uint8_t*>(stream.constData()), std::size_t(stream.size()),
              [&](const std::uint8_t*, std::size_t) {
                  ++frames;
                  feed.clear();
              });
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(feed.buffered(), 0u);
}

// Only a 0xF0 reply to command 0xE1 with at least two data bytes yields a code, written as
// uppercase hex. A single data byte counts as a status, and other heads, commands or empty data
// give an empty string.
TEST(EpcReply, ExtractsTheCodeOfInventoryRepliesOnly) {
    struct Case {
        const char* name;
        QByteArray frame;
        std::string code;
    };
    const Case cases[] = {
        {"inventory reply", tagReply({0xAA, 0xBB, 0xCC, 0xDD}), "AABBCCDD"},
        {"shortest code: one word", tagReply({0x80, 0x69}), "8069"},
        {"mended: one data byte is a status", tagReply({0x00}), ""},
        {"no data", replyFrame(0xF0, 0xE1, {}), ""},
        {"other command", replyFrame(0xF0, 0x18, {0x01, 0x02}), ""},
        {"error reply", replyFrame(0xF4, 0xE1, {0x07, 0x08}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A one-byte LEN allows at most 253 data bytes, which is 506 hex digits plus the
        // terminator, so 512 chars always fit.
        char text[512];
        const auto* f = reinterpret_cast<const std::uint8_t*>(c.frame.constData());
        EXPECT_EQ(std::string(epc_reply::extractEpc(f, std::size_t(c.frame.size()), text)), c.code);
    }
    // A three-byte error frame has no data byte for a code, so errorCodeOf reports -1.
    const QByteArray shortError = bytes({0xF4, 0x01, 0x0B});
    EXPECT_EQ(epc_reply::errorCodeOf(reinterpret_cast<const std::uint8_t*>(shortError.constData()), 3), -1);
    EXPECT_EQ(epc_reply::cmdOf(nullptr, 2), -1);
    EXPECT_FALSE(epc_reply::isOk(nullptr, 0));
    EXPECT_FALSE(epc_reply::isErr(nullptr, 0));
}

// Bounded fuzzing: random bytes (biased towards heads and plausible
// lengths) mixed with real frames, cut at random. The feed must not crash,
// must hand on only well-formed frames, must stay bounded, and must give the
// same frames however the stream is cut.
TEST(ReplyFrameFeed, RandomStreamsAndChunkings) {
    // A fixed seed makes every failing round reproducible.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    // Ten outcomes: 0 and 1 add a head byte, 2 adds a small length-like byte (0..7), 3 and 4 add a
    // whole tag reply with 0..15 data bytes, and 5..9 add one random byte.
    std::uniform_int_distribution<int> kind(0, 9);
    for (int round = 0; round < 150; ++round) {
        QByteArray stream;
        while (stream.size() < 2000) {
            switch (kind(rng)) {
            case 0:
                stream.append(char(0xF0));
                break;
            case 1:
                stream.append(char(0xF4));
                break;
            case 2:
                stream.append(char(byte(rng) % 8));
                break;
            case 3:
            case 4: {
                std::vector<std::uint8_t> epc(std::size_t(byte(rng) % 16));
                for (auto& b : epc) b = std::uint8_t(byte(rng));
                stream.append(tagReply(epc));
                break;
            }
            default:
                stream.append(char(byte(rng)));
            }
        }
        // The reference result: the whole stream fed as one notification to its own feed.
        std::vector<QByteArray> whole;
        {
            ReplyFrameFeed feed;
            whole = feedAll(feed, {stream});
        }
        ReplyFrameFeed feed;
        std::vector<QByteArray> cut;
        // The maximum chunk size cycles through 1..40 with the round number, so cuts range from
        // single bytes to longer pieces.
        for (const auto& chunk : randomChunks(stream, rng, 1 + round % 40)) {
            const auto frames = feedAll(feed, {chunk});
            cut.insert(cut.end(), frames.begin(), frames.end());
            // The buffer must never hold more than one longest reply plus one byte, whatever the
            // cut.
            ASSERT_LE(feed.buffered(), std::size_t(vh88::kMaxReplyLength) + 1);
        }
        ASSERT_EQ(cut, whole);
        for (const auto& f : cut) {
            ASSERT_GE(f.size(), 3);
            ASSERT_TRUE(quint8(f[0]) == 0xF0 || quint8(f[0]) == 0xF4);
            // Every frame handed on has a known head, a size equal to LEN + 2, and bytes that sum
            // to 0 mod 256.
            ASSERT_EQ(f.size(), quint8(f[1]) + 2);
            unsigned sum = 0;
            for (char c : f) sum += quint8(c);
            ASSERT_EQ(sum & 0xFF, 0u);
        }
    }
}

}  // namespace
}  // namespace stocura::testing
