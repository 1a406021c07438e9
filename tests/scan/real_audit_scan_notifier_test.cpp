/*
 * Drives RealAuditScanNotifier against a fake reader channel and a test clock, checking the frames
 * it writes, the states it publishes and how it turns reply bytes into tags. A new engine counts
 * down 3, 2, 1 on the clock, then writes the start frame and listens to the channel. startScanning
 * with a power writes a clamped power frame and waits 100 ms before starting. Pause and stop write
 * the stop frame and drop the listener, and disposing a scanning engine also stops the reader. The
 * fake's writable, failWrites and holdWrites switches simulate writes that are impossible,
 * rejected or still pending, including calls that overtake a pending write.
 */
#include "features/audit/provider/scan/real_audit_scan_notifier.h"

#include <gtest/gtest.h>

#include <random>

#include "async/detached.h"
#include "features/audit/provider/scan/reader_frame_writer.h"
#include "log/log.h"
#include "reply_frames.h"
#include "support/app_test_environment.h"
#include "support/doubles/fake_reader_channel.h"
#include "tag_reply_cases.h"

namespace stocura::testing {
namespace {

using namespace std::chrono_literals;
using Status = AuditScanStatus;

// Built once from the frame writer, so the tests compare bytes without spelling them out.
const QByteArray kStart = reader_frames::inventoryStartFrame();
const QByteArray kStop = reader_frames::inventoryStopFrame();

class RealAuditScanTest : public ::testing::Test {
public:
    RealAuditScanTest() { env.container().overrideWithValue<ReaderChannel>(readerChannelProvider, channel); }

    // Replaces any earlier engine. The old one is disposed when its last shared owner goes, and
    // several tests rely on that to stop its run.
    RealAuditScanNotifier& makeEngine() {
        engine = std::make_shared<RealAuditScanNotifier>(env.container());
        return *engine;
    }
    // An engine that scans (as after the countdown), with frames written so far forgotten.
    RealAuditScanNotifier& scanningEngine(const QStringList& expected = {}) {
        makeEngine();
        engine->setExpectedRfids(expected);
        // Without a power argument only the start frame is written. Clearing afterwards lets each
        // test see only its own frames.
        runDetached(engine->startScanning());
        channel->written.clear();
        return *engine;
    }
    QStringList tags() const {
        QStringList out;
        for (const auto& t : engine->state().scannedTags) out << t.rfid;
        return out;
    }
    const AuditScanState& state() const { return engine->state(); }

    AppTestEnvironment env;
    std::shared_ptr<FakeReaderChannel> channel = std::make_shared<FakeReaderChannel>();
    std::shared_ptr<RealAuditScanNotifier> engine;
};

TEST_F(RealAuditScanTest, CountsDownThreeTwoOneThenScans) {
    makeEngine();
    // Starts from the value published at construction, so the listener only has to record changes.
    std::vector<int> shown{state().countdownValue};
    // The listener receives the previous and the new state on each publish.
    auto sub = engine->listen([&](const AuditScanState& before, const AuditScanState& after) {
        if (after.countdownValue != before.countdownValue) shown.push_back(after.countdownValue);
    });
    EXPECT_EQ(state().status, Status::countdown);
    env.clock().advance(1s);
    env.clock().advance(1s);
    // Two ticks give 3, then 2, then 1. The third tick ends the countdown instead of showing 0.
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(state().status, Status::countdown);
    EXPECT_TRUE(channel->written.empty());
    env.clock().advance(1s);
    EXPECT_EQ(state().status, Status::scanning);
    EXPECT_EQ(channel->written, std::vector<QByteArray>{kStart});
    // The engine subscribes to channel notifications once, when scanning begins.
    EXPECT_EQ(channel->listenerCount(), 1u);
    env.clock().advance(10s);
    // Nothing more is written during 10 s of scanning: the start frame is written once, not on
    // every tick.
    EXPECT_EQ(channel->written.size(), 1u);
}

TEST_F(RealAuditScanTest, ASecondCountdownStartsAgainAtThree) {
    makeEngine();
    // At 1.5 s one tick has fired, so 2 is shown. The restart resets the value to 3, and the ticks
    // then fall a whole second after it, at 2.5 s, 3.5 s and 4.5 s.
    env.clock().advance(1500ms);
    EXPECT_EQ(state().countdownValue, 2);
    engine->startCountdown();
    EXPECT_EQ(state().countdownValue, 3);
    env.clock().advance(1s);  // 2.5 s
    EXPECT_EQ(state().countdownValue, 2);
    env.clock().advance(1s);
    EXPECT_EQ(state().countdownValue, 1);
    EXPECT_EQ(state().status, Status::countdown);
    env.clock().advance(1s);
    EXPECT_EQ(state().status, Status::scanning);
}

TEST_F(RealAuditScanTest, StartWithoutAUsableLinkScansNothing) {
    struct Case {
        const char* name;
        bool linkMissing;
        bool ready;
    };
    // A provider that throws and a channel that is neither ready nor writable both leave the
    // engine publishing scanning with no error. It writes nothing and never listens.
    for (const Case c : {Case{"no reader link", true, false}, Case{"reader not ready", false, false}}) {
        SCOPED_TRACE(c.name);
        // A fresh fake for each case, because the overrides below bind the provider to it.
        channel = std::make_shared<FakeReaderChannel>();
        channel->ready = c.ready;
        channel->writable = c.ready;
        if (c.linkMissing) {
            env.container().overrideWith(readerChannelProvider,
                                         [](ProviderContainer&) -> std::shared_ptr<ReaderChannel> {
                                             throw std::runtime_error("reader link not available");
                                         });
        } else {
            env.container().overrideWithValue<ReaderChannel>(readerChannelProvider, channel);
        }
        makeEngine();
        runDetached(engine->startScanning(20));
        EXPECT_EQ(state().status, Status::scanning);
        EXPECT_FALSE(state().scanError.has_value());
        EXPECT_TRUE(channel->written.empty());
        EXPECT_EQ(channel->listenCalls, 0);
        engine->pauseScanning();
        EXPECT_EQ(state().status, Status::paused);
        // Disposal writes nothing either, since nothing was started.
        engine.reset();
        EXPECT_TRUE(channel->written.empty());
    }
}

TEST_F(RealAuditScanTest, PowerIsClampedAndWrittenBeforeA100msWait) {
    struct Case {
        int requested;
        int written;
    };
    // The requested power is clamped to 0..33: -5 gives 0, 40 gives 33, and in-range values pass
    // through unchanged.
    for (const Case c : {Case{-5, 0}, Case{40, 33}, Case{20, 20}, Case{0, 0}, Case{33, 33}}) {
        SCOPED_TRACE(c.requested);
        engine.reset();  // its disposal stops the previous run
        // Drops that stop frame, so only this case's writes are compared.
        channel->written.clear();
        const int listensBefore = channel->listenCalls;
        makeEngine();
        runDetached(engine->startScanning(c.requested));
        EXPECT_EQ(channel->written, std::vector<QByteArray>{reader_frames::powerFrame(c.written)});
        // At 99 ms the engine is still waiting. At 100 ms it listens and writes the start frame
        // after the power frame.
        env.clock().advance(99ms);
        EXPECT_EQ(channel->listenCalls, listensBefore);
        env.clock().advance(1ms);
        EXPECT_EQ(channel->listenCalls, listensBefore + 1);
        EXPECT_EQ(channel->written, (std::vector<QByteArray>{reader_frames::powerFrame(c.written), kStart}));
    }
}

TEST_F(RealAuditScanTest, StopWritesTheStopFrameOnlyWhenItCan) {
    scanningEngine();
    // With writes impossible, stop writes nothing and reports no error, yet it still drops the
    // listener. The published status stays scanning.
    channel->writable = false;
    runDetached(engine->stopScanning());
    // A repeated stop adds nothing.
    runDetached(engine->stopScanning());
    EXPECT_TRUE(channel->written.empty());
    EXPECT_EQ(channel->listenerCount(), 0u);
    EXPECT_EQ(state().status, Status::scanning);

    channel->writable = true;
    // Once writing is possible again, stop writes exactly one stop frame.
    runDetached(engine->stopScanning());
    EXPECT_EQ(channel->written, std::vector<QByteArray>{kStop});
}

TEST_F(RealAuditScanTest, StopOfACountdownCancelsIt) {
    makeEngine();
    // A stop during the countdown writes the stop frame and cancels the timer: 10 s later no start
    // frame has followed and the status is still countdown.
    runDetached(engine->stopScanning());
    env.clock().advance(10s);
    EXPECT_EQ(state().status, Status::countdown);
    EXPECT_EQ(channel->written, std::vector<QByteArray>{kStop});
}

// The reply table through the engine's feed, each row delivered as listed
// and again cut at random into pieces of at most 20 bytes.
TEST_F(RealAuditScanTest, TurnsRepliesIntoTags) {
    // Each case carries the expected codes, the reply notifications and the tags they should
    // yield.
    const std::vector<TagReplyCase> cases = tagReplyCases();
    // A fixed seed keeps the random cuts the same on every run.
    std::mt19937 rng(99);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool cut : {false, true}) {
            // A new engine for each pass, so tags and buffered bytes do not carry over from the
            // previous pass.
            scanningEngine(c.expected);
            std::vector<QByteArray> notifications = c.notifications;
            if (cut) {
                QByteArray stream;
                for (const auto& n : c.notifications) stream += n;
                // Joining the notifications and cutting them again checks that frames split across
                // notifications, or packed several to one, are reassembled the same way.
                notifications = randomChunks(stream, rng);
            }
            for (const auto& n : notifications) channel->notify(n);
            EXPECT_EQ(tags(), c.tags) << (cut ? "cut at random" : "as listed");
            // Indexes run 1, 2, 3 in arrival order.
            for (std::size_t i = 0; i < state().scannedTags.size(); ++i)
                EXPECT_EQ(state().scannedTags[i].index, int(i) + 1);
        }
    }
}

TEST_F(RealAuditScanTest, LogsFramesErrorsAndTheLock) {
    // qInstallMessageHandler takes a lambda without captures, so the handler reaches the list
    // through this static pointer.
    static QStringList* lines = nullptr;
    QStringList captured;
    lines = &captured;
    enableDiagnostics();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& ctx, const QString& m) {
            // Only the scan category is kept, so other logging does not disturb the checks.
            if (qstrcmp(ctx.category, "stocura.scan") == 0) lines->append(m);
        });
    scanningEngine({"0102"});
    // An error reply, which should be logged both as a received frame and as an error with code
    // 0x7.
    channel->notify(replyFrame(0xF4, 0xE1, {0x07}));
    channel->notify(bytes({0xF4, 0x01, 0x0B}));
    // The first tag completes the single expected code, so the second tag meets the lock and is
    // logged as ignored.
    channel->notify(tagReply({0x01, 0x02}));
    channel->notify(tagReply({0x03, 0x04}));
    // Restored before the checks, so later logging goes back to the previous handler.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(captured.contains(QStringLiteral("📡 Received frame: f4 03 e1 07 21")));
    EXPECT_TRUE(captured.contains(QStringLiteral("❌ RFID error: 0x7")));
    EXPECT_TRUE(captured.contains(QStringLiteral("❌ RFID error: 0x-1")));
    EXPECT_TRUE(captured.contains(QStringLiteral("🏷️ New tag found: 0102")));
    EXPECT_TRUE(captured.contains(QStringLiteral("🔒 Match locked: new tags ignored")));
}

TEST_F(RealAuditScanTest, PauseClearAndRescan) {
    scanningEngine({"0102", "0304", "0506"});
    // Two tags in one notification. 0A0B is not expected but is listed all the same.
    channel->notify(tagReply({0x01, 0x02}) + tagReply({0x0A, 0x0B}));
    EXPECT_EQ(tags(), QStringList({"0102", "0A0B"}));

    engine->pauseScanning();
    EXPECT_EQ(state().status, Status::paused);
    // Pause writes the stop frame and drops the channel listener.
    EXPECT_EQ(channel->written, std::vector<QByteArray>{kStop});
    EXPECT_EQ(channel->listenerCount(), 0u);

    // Clear empties the tags but keeps the expected codes, so a rescan matches against the same
    // list.
    engine->clearScannedList();
    EXPECT_EQ(state().status, Status::cleared);
    EXPECT_TRUE(state().scannedTags.empty());
    EXPECT_EQ(state().expectedRfids, QStringList({"0102", "0304", "0506"}));

    runDetached(engine->startScanning());
    EXPECT_EQ(state().status, Status::scanning);
    // After the clear, order follows the new reads and indexes restart at 1.
    channel->notify(tagReply({0x0A, 0x0B}) + tagReply({0x01, 0x02}));
    EXPECT_EQ(tags(), QStringList({"0A0B", "0102"}));
    EXPECT_EQ(state().scannedTags[0].index, 1);
}

TEST_F(RealAuditScanTest, TheLockHoldsUntilClear) {
    scanningEngine({"0102", "0304"});
    channel->notify(tagReply({0x01, 0x02}));
    channel->notify(tagReply({0x03, 0x04}));
    // Both expected codes have been read, so the match locks and later tags are ignored until a
    // clear.
    EXPECT_TRUE(engine->hasAllExpectedMatched());
    channel->notify(tagReply({0x05, 0x06}));
    EXPECT_EQ(tags(), QStringList({"0102", "0304"}));

    engine->clearScannedList();
    runDetached(engine->startScanning());
    channel->notify(tagReply({0x05, 0x06}));
    EXPECT_EQ(tags(), QStringList({"0506"}));
}

TEST_F(RealAuditScanTest, NewExpectedCodesReleaseTheLock) {
    scanningEngine({"0102"});
    channel->notify(tagReply({0x01, 0x02}));
    EXPECT_TRUE(engine->hasAllExpectedMatched());
    // Setting new expected codes unlocks the match, so 0304 is added.
    engine->setExpectedRfids({"0102", "0304"});
    channel->notify(tagReply({0x03, 0x04}));
    EXPECT_EQ(tags(), QStringList({"0102", "0304"}));
}

// Mended: a scan whose start could not be written does not look like one.
TEST_F(RealAuditScanTest, AFailedStartWriteLeavesScanningWithTheError) {
    struct Case {
        const char* name;
        std::optional<int> power;
    };
    for (const Case c : {Case{"start frame", std::nullopt}, Case{"power frame", 26}}) {
        SCOPED_TRACE(c.name);
        // Either the first write of a start without power fails, or the power frame's write does.
        // Both end paused with the write error and no listener.
        channel->failWrites = true;
        makeEngine();
        runDetached(engine->startScanning(c.power));
        EXPECT_EQ(state().status, Status::paused);
        EXPECT_EQ(state().scanError, QStringLiteral("write rejected"));
        EXPECT_EQ(channel->listenerCount(), 0u);

        channel->failWrites = false;
        // A successful retry clears the error.
        runDetached(engine->startScanning());
        EXPECT_EQ(state().status, Status::scanning);
        EXPECT_FALSE(state().scanError.has_value());
        engine.reset();
    }
}

// Mended: reads count only while the scan runs.
TEST_F(RealAuditScanTest, NotificationsAfterPauseStopOrClearAddNothing) {
    struct Case {
        const char* name;
        std::function<void(RealAuditScanNotifier&)> act;
    };
    // Each action must stop reads at once, even while the write of its stop frame is held pending.
    const Case cases[] = {
        {"pause", [](RealAuditScanNotifier& e) { e.pauseScanning(); }},
        {"clear", [](RealAuditScanNotifier& e) { e.clearScannedList(); }},
        {"stop", [](RealAuditScanNotifier& e) { runDetached(e.stopScanning()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scanningEngine();
        channel->notify(tagReply({0x01, 0x02}));
        channel->holdWrites = true;  // the stop frame's write is still on its way
        c.act(*engine);
        const auto before = state().scannedTags.size();
        // A tag that arrives while the stop write is pending is dropped.
        channel->notify(tagReply({0x03, 0x04}));
        EXPECT_EQ(state().scannedTags.size(), before);
        // Tags are still dropped after the held write completes.
        channel->releaseWrites();
        channel->holdWrites = false;
        channel->notify(tagReply({0x05, 0x06}));
        EXPECT_EQ(state().scannedTags.size(), before);
        engine.reset();
    }
}

// Mended: bytes left from an earlier run cannot complete a frame of the next.
TEST_F(RealAuditScanTest, AStartEmptiesTheByteBuffer) {
    scanningEngine();
    const QByteArray frame = tagReply({0xAA, 0xBB, 0xCC, 0xDD});
    // Five bytes of a tag frame stay buffered until the rest arrives.
    channel->notify(frame.left(5));
    EXPECT_EQ(engine->bufferedBytes(), 5u);
    engine->pauseScanning();
    // The restart empties the buffer, so the remaining bytes of the old frame cannot complete it
    // and only 0102 is read.
    runDetached(engine->startScanning());
    EXPECT_EQ(engine->bufferedBytes(), 0u);
    channel->notify(frame.mid(5));
    channel->notify(tagReply({0x01, 0x02}));
    EXPECT_EQ(tags(), QStringList({"0102"}));
}

// Mended: leaving the page while the reader runs its inventory stops it.
TEST_F(RealAuditScanTest, DisposalStopsARunningInventoryOnly) {
    struct Case {
        const char* name;
        std::function<void(RealAuditScanTest&)> before;
        std::vector<QByteArray> written;
    };
    // Frames expected by the end of disposal, counting any frame the state change itself wrote. A
    // start whose write failed leaves nothing to stop.
    const Case cases[] = {
        {"scanning", [](RealAuditScanTest&) {}, {kStop}},
        {"paused", [](RealAuditScanTest& t) { t.engine->pauseScanning(); }, {kStop}},
        {"cleared", [](RealAuditScanTest& t) { t.engine->clearScannedList(); }, {kStop}},
        {"start failed",
         [](RealAuditScanTest& t) {
             t.channel->failWrites = true;
             runDetached(t.engine->startScanning());
             t.channel->failWrites = false;
             // Drops whatever the failed start recorded, so only the disposal's writes are
             // compared.
             t.channel->written.clear();
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scanningEngine();
        c.before(*this);
        engine.reset();
        EXPECT_EQ(channel->written, c.written);
        channel->written.clear();
    }

    // Counting down: the reader was never started.
    makeEngine();
    engine.reset();
    EXPECT_TRUE(channel->written.empty());
}

TEST_F(RealAuditScanTest, DisposalDuringTheStartWriteStillStopsTheReader) {
    makeEngine();
    // The start write is held pending. Disposing before it completes still produces a stop,
    // written after the start once writes are released.
    channel->holdWrites = true;
    runDetached(engine->startScanning());
    engine.reset();
    channel->holdWrites = false;
    channel->releaseWrites();
    EXPECT_EQ(channel->written, (std::vector<QByteArray>{kStart, kStop}));
}

TEST_F(RealAuditScanTest, AStartOvertakenByAPauseKeepsThePause) {
    makeEngine();
    channel->holdWrites = true;
    // The power write is held, the pause arrives before it completes, and the released write then
    // fails.
    runDetached(engine->startScanning(20));
    engine->pauseScanning();
    channel->failWrites = true;
    channel->releaseWrites();  // power write fails after the pause
    // Well past the 100 ms wait: the failed write set no error and started no listener, and the
    // pause stayed in place.
    env.clock().advance(1s);
    EXPECT_EQ(state().status, Status::paused);
    EXPECT_FALSE(state().scanError.has_value());
    EXPECT_EQ(channel->listenCalls, 0);
}

TEST_F(RealAuditScanTest, AListenerMayPauseOrDropTheEngineWhileFramesArrive) {
    scanningEngine();
    // Pausing from inside the listener while one notification carries two tags must keep the
    // second tag out.
    auto pauseOnFirst = engine->listen([this](const AuditScanState&, const AuditScanState& next) {
        if (next.scannedTags.size() == 1) engine->pauseScanning();
    });
    channel->notify(tagReply({0x01, 0x02}) + tagReply({0x03, 0x04}));
    EXPECT_EQ(tags(), QStringList({"0102"}));
    pauseOnFirst.cancel();

    scanningEngine();
    // The engine is released inside the listener while the first tag of a two-tag notification is
    // handled. The check is that this completes and leaves the pointer null.
    auto dropOnFirst = engine->listen([this](const AuditScanState&, const AuditScanState&) { engine.reset(); });
    channel->notify(tagReply({0x01, 0x02}) + tagReply({0x03, 0x04}));
    EXPECT_EQ(engine, nullptr);
}

TEST_F(RealAuditScanTest, PublishedTagListsStayAsTheyWere) {
    scanningEngine();
    channel->notify(tagReply({0x01, 0x02}));
    // A copy of the published state taken after the first tag.
    const AuditScanState first = state();
    channel->notify(tagReply({0x03, 0x04}));
    engine->clearScannedList();
    runDetached(engine->startScanning());
    channel->notify(tagReply({0x05, 0x06}));
    // Later tags, the clear and the rescan left the copied list unchanged.
    ASSERT_EQ(first.scannedTags.size(), 1u);
    EXPECT_EQ(first.scannedTags[0].rfid, "0102");
    EXPECT_EQ(tags(), QStringList({"0506"}));
    // appended returns a new list; the original still holds one tag.
    EXPECT_EQ(first.scannedTags.appended({2, "0708"}).back().rfid, "0708");
    EXPECT_EQ(first.scannedTags.size(), 1u);
}

}  // namespace
}  // namespace stocura::testing
