// libFuzzer entry for the scan engine's reply-frame feed and tag matching:
// the first input byte chooses the largest notification, the rest is the
// byte stream, cut into notifications of 1..that many bytes (sizes drawn from
// the stream itself). No crash, only well-formed frames handed on, the
// buffer bounded between notifications.
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "features/audit/provider/scan/epc_reply.h"
#include "features/audit/provider/scan/reply_frame_feed.h"
#include "features/audit/provider/scan/tag_matcher.h"

// Diagnostics (a checksum mismatch, every reply) would cost far more than the
// code under test: the program's categories are silenced once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLoggingCategory::setFilterRules(QStringLiteral("stocura.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t maxChunk = std::size_t(data[0] % 64) + 1;
    ++data;
    --size;

    // The matcher is set up once: setting the expected codes builds tables
    // of fixed size (far more work than one input). Emptying the accepted
    // set gives every input the same outcomes; only the memo of earlier
    // reads differs, and a read's result does not depend on it.
    static stocura::TagMatcher& matcher = *[] {
        auto* m = new stocura::TagMatcher;
        m->setExpectedRfids({QStringLiteral("E280"), QStringLiteral("0102030405")});
        return m;
    }();
    matcher.clearAccepted();
    stocura::ReplyFrameFeed feed;
    QString recorded;
    const auto onFrame = [&](const std::uint8_t* frame, std::size_t length) {
        unsigned sum = 0;
        for (std::size_t i = 0; i < length; ++i) sum += frame[i];
        if (length < 3 || length != std::size_t(frame[1]) + 2 || (sum & 0xFF) != 0 ||
            (frame[0] != stocura::ReplyFrameFeed::kOkHead && frame[0] != stocura::ReplyFrameFeed::kErrorHead))
            std::abort();
        if (const std::size_t dataSize = stocura::epc_reply::tagDataSize(frame, length))
            (void)matcher.acceptBytes(stocura::epc_reply::tagData(frame), dataSize, recorded);
    };
    for (std::size_t pos = 0; pos < size;) {
        const std::size_t n = std::min(size - pos, std::size_t(data[pos] % maxChunk) + 1);
        feed.feed(data + pos, n, onFrame);
        if (feed.buffered() > std::size_t(stocura::vh88::kMaxReplyLength) + 1) std::abort();
        pos += n;
    }
    return 0;
}
