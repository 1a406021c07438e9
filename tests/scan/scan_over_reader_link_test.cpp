// The scan engine behind the real chain: simulated reader -> BLE central ->
// DeviceConnectionNotifier -> readerChannelProvider's adapter ->
// RealAuditScanNotifier, all on the manual clock.
#include "features/audit/provider/scan/real_audit_scan_notifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "async/detached.h"
#include "features/audit/provider/scan/reader_frame_writer.h"
#include "features/audit/provider/scan/rfid_normalizer.h"
#include "reader/reader_link_fixture.h"
#include "reply_frames.h"
#include "tag_reply_cases.h"

namespace stocura::testing {
namespace {

using Status = AuditScanStatus;

const QByteArray kLinkStart = reader_frames::inventoryStartFrame();
const QByteArray kLinkStop = reader_frames::inventoryStopFrame();

// The first expected code (list order) that equals the read, contains it or
// is contained in it; otherwise the read itself.
QString naiveResolve(const QStringList& expected, const QString& read) {
    if (expected.contains(read)) return read;
    for (const QString& e : expected) {
        if (read.contains(e) || e.contains(read)) return e;
    }
    return read;
}

QByteArray epc(const char* hex) { return QByteArray::fromHex(hex); }

class ScanOverReaderLinkTest : public ReaderLinkTest {
protected:
    ~ScanOverReaderLinkTest() override { engine.reset(); }

    // Connected, and the link's initial settings (TID and USER reading off) done.
    void connectAndSettle() {
        connectNow();
        advance(1s);
        ASSERT_FALSE(reader->tidEnabled());
    }

    // A new engine on this page; the previous one (if any) is left first.
    RealAuditScanNotifier& makeEngine(const QStringList& expected = {}) {
        engine.reset();
        advance(20ms);
        engine = std::make_shared<RealAuditScanNotifier>(env.container());
        engine->setExpectedRfids(expected);
        return *engine;
    }

    // An engine through its countdown, the reader's inventory running.
    RealAuditScanNotifier& scanningEngine(const QStringList& expected = {}) {
        makeEngine(expected);
        advance(3s);
        advance(10ms);  // the start write is confirmed
        EXPECT_EQ(engine->state().status, Status::scanning);
        EXPECT_TRUE(reader->inventoryRunning());
        return *engine;
    }

    QStringList tags() const {
        QStringList out;
        for (const auto& t : engine->state().scannedTags) out << t.rfid;
        return out;
    }

    QList<QByteArray> inventoryFrames() const {
        QList<QByteArray> out;
        for (const auto& f : reader->receivedFrames())
            if (quint8(f[2]) == reader_frames::kInventoryCommand || quint8(f[2]) == reader_frames::kPowerCommand)
                out.append(f);
        return out;
    }

    std::shared_ptr<RealAuditScanNotifier> engine;
};

TEST_F(ScanOverReaderLinkTest, TheChannelFollowsTheLink) {
    const auto channel = env.container().read(readerChannelProvider);
    EXPECT_FALSE(channel->readyForScanning());
    EXPECT_FALSE(channel->canWrite());
    connectNow();
    EXPECT_TRUE(channel->readyForScanning());
    EXPECT_TRUE(channel->canWrite());
    link->disconnectDevice();
    EXPECT_FALSE(channel->readyForScanning());
    EXPECT_FALSE(channel->canWrite());
}

// The reply table of the engine, sent by the reader as notifications: as
// listed, cut at random into pieces of at most 20 bytes, and cut into 20-byte
// notifications (the default ATT payload).
TEST_F(ScanOverReaderLinkTest, TurnsTheReadersRepliesIntoTags) {
    connectAndSettle();
    enum class Cut { asListed, random, twentyBytes };
    std::mt19937 rng(6);
    for (const auto& c : tagReplyCases()) {
        SCOPED_TRACE(c.name);
        for (const Cut cut : {Cut::asListed, Cut::random, Cut::twentyBytes}) {
            scanningEngine(c.expected);
            QByteArray stream;
            for (const auto& n : c.notifications) stream += n;
            std::vector<QByteArray> notifications = c.notifications;
            if (cut == Cut::random) notifications = randomChunks(stream, rng);
            if (cut == Cut::twentyBytes) {
                notifications.clear();
                for (qsizetype at = 0; at < stream.size(); at += 20) notifications.push_back(stream.mid(at, 20));
            }
            for (const auto& n : notifications) reader->injectNotification(n);
            EXPECT_EQ(tags(), c.tags) << "cut " << int(cut);
            EXPECT_LT(engine->bufferedBytes(), 257u);
        }
    }
}

// A running inventory over a tag population: every tag is read over and over,
// the link cuts and packs the replies as scripted, junk comes in between.
// The engine publishes each resolved code once, in the order first read.
TEST_F(ScanOverReaderLinkTest, ReadsTheTagPopulationOfARunningInventory) {
    const QList<QByteArray> population = {
        epc("E28069150000401234567801"),
        epc("E28069150000401234567802"),
        epc("3000E2806915AB0000000003"),
        epc("E28069150000401234567804"),
        epc("AAAAAAAAAAAAAAAAAAAAAA05"),
        epc("E28069150000401234567801"),
        epc("0102"),
        epc("BBBBBBBBBBBBBBBBBBBBBB07"),
        epc("E2806915000040123456780A"),
        epc("CCCCCCCCCCCCCCCCCCCCCC09"),
    };
    // Exact codes, one contained in a read, one containing a read, one never read.
    const QStringList expected = {"E28069150000401234567802", "E2806915AB", "AAAAAAAAAAAAAAAAAAAAAA05", "FF0102FF",
                                  "E28069150000401234567801", "DDDD"};
    // The published list when the reader's cycle starts at tag `first`.
    const auto wantedFrom = [&](qsizetype first) {
        QStringList wanted;
        for (qsizetype i = 0; i < population.size(); ++i) {
            const QByteArray& read = population[(first + i) % population.size()];
            const QString code = naiveResolve(expected, QString::fromLatin1(read.toHex().toUpper()));
            if (!wanted.contains(code)) wanted.append(code);
        }
        return wanted;
    };

    struct Case {
        const char* name;
        int chunkSize;
        int framesPerNotification;
        QByteArray junkBetweenTicks;
    };
    const Case cases[] = {
        {"one reply per notification", 0, 1, {}},
        {"several replies per notification", 0, 4, {}},
        {"20-byte notifications", 20, 3, {}},
        {"7-byte notifications", 7, 2, {}},
        {"junk between the replies", 20, 3, bytes({0x12, 0xF0, 0x30, 0x55, 0x00})},
        {"junk that looks like a head", 0, 1, bytes({0xF4, 0x02})},
    };
    connectAndSettle();
    reader->setTags(population);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reader->setChunkSize(c.chunkSize);
        reader->setFramesPerNotification(c.framesPerNotification);
        scanningEngine(expected);
        for (int tick = 0; tick < 12; ++tick) {
            advance(50ms);
            if (!c.junkBetweenTicks.isEmpty()) reader->injectNotification(c.junkBetweenTicks);
            advance(50ms);
        }
        // The reader goes on with the tag after the last one it sent before.
        const QStringList got = tags();
        bool someStart = false;
        for (qsizetype first = 0; first < population.size(); ++first) someStart |= got == wantedFrom(first);
        EXPECT_TRUE(someStart) << got.join(' ').toStdString();
        EXPECT_EQ(got.size(), wantedFrom(0).size());
        EXPECT_FALSE(engine->hasAllExpectedMatched());
    }
}

TEST_F(ScanOverReaderLinkTest, BadChecksumsFromTheReaderGiveNoTags) {
    connectAndSettle();
    const QList<QByteArray> population = {epc("E28069150000401234567801"), epc("E28069150000401234567802")};
    reader->setTags(population);
    reader->setChunkSize(20);
    reader->setCorruptChecksums(true);
    scanningEngine();
    advance(2s);
    EXPECT_TRUE(tags().isEmpty());
    EXPECT_LT(engine->bufferedBytes(), 257u);
    reader->setCorruptChecksums(false);
    advance(1s);
    QStringList got = tags();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, QStringList({"E28069150000401234567801", "E28069150000401234567802"}));
}

TEST_F(ScanOverReaderLinkTest, TheLockHoldsWhileTheReaderGoesOnReading) {
    connectAndSettle();
    reader->setTags({epc("0102"), epc("0304"), epc("0506")});
    reader->setFramesPerNotification(3);
    scanningEngine({"0304", "0102"});
    advance(1s);
    EXPECT_TRUE(engine->hasAllExpectedMatched());
    EXPECT_EQ(tags(), QStringList({"0102", "0304"}));  // 0506 comes after both: locked out
    EXPECT_TRUE(reader->inventoryRunning());

    engine->clearScannedList();
    advance(20ms);
    EXPECT_FALSE(reader->inventoryRunning());
    EXPECT_TRUE(tags().isEmpty());
    runDetached(engine->startScanning());
    advance(1s);
    EXPECT_TRUE(engine->hasAllExpectedMatched());
}

// Start without a usable link: the reader is written nothing and nothing it
// sends later is taken; leaving the page writes nothing either.
TEST_F(ScanOverReaderLinkTest, StartWithoutALinkWritesAndReadsNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"never connected", [] {}},
        {"disconnected before the start",
         [this] {
             connectAndSettle();
             link->disconnectDevice();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const auto framesBefore = reader->receivedFrames().size();
        makeEngine();
        advance(3s);
        advance(10ms);
        EXPECT_EQ(engine->state().status, Status::scanning);
        EXPECT_FALSE(engine->state().scanError.has_value());
        EXPECT_EQ(link->rawNotificationStream().listenerCount(), 0u);

        // The reader comes (back) later: its replies are not this run's.
        connectAndSettle();
        reader->injectNotification(tagReply({0x01, 0x02}));
        EXPECT_TRUE(tags().isEmpty());
        engine.reset();
        advance(20ms);
        for (const auto& f : reader->receivedFrames().mid(framesBefore))
            EXPECT_NE(quint8(f[2]), reader_frames::kInventoryCommand) << f.toHex(' ').toStdString();
        EXPECT_FALSE(reader->inventoryRunning());
    }
}

// Leaving the scan page in any way while the inventory runs: the reader
// sees the stop frame after the start frame and stops reading.
TEST_F(ScanOverReaderLinkTest, LeavingThePageStopsTheReader) {
    struct Case {
        const char* name;
        std::function<void()> run;
        QList<QByteArray> frames;
    };
    const Case cases[] = {
        {"after the countdown", [this] { scanningEngine(); }, {kLinkStart, kLinkStop}},
        {"while the start write is on its way",
         [this] {
             makeEngine();
             advance(3s);  // start frame written, its confirmation pending
         },
         {kLinkStart, kLinkStop}},
        {"started with a power too high",
         [this] {
             makeEngine();
             runDetached(engine->startScanning(40));
             advance(200ms);
         },
         {reader_frames::powerFrame(33), kLinkStart, kLinkStop}},
        {"after a pause and a new start",
         [this] {
             scanningEngine();
             engine->pauseScanning();
             advance(20ms);
             EXPECT_FALSE(reader->inventoryRunning());
             runDetached(engine->startScanning());
             advance(20ms);
         },
         {kLinkStart, kLinkStop, kLinkStart, kLinkStop}},
    };
    connectAndSettle();
    reader->setTags({epc("0102")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        advance(20ms);
        const auto before = inventoryFrames().size();
        c.run();
        EXPECT_TRUE(reader->inventoryRunning());
        engine.reset();
        advance(20ms);
        EXPECT_EQ(inventoryFrames().mid(before), c.frames);
        EXPECT_FALSE(reader->inventoryRunning());
    }
}

TEST_F(ScanOverReaderLinkTest, PowerIsWrittenAHundredMillisecondsBeforeTheStart) {
    connectAndSettle();
    makeEngine();
    runDetached(engine->stopScanning());  // no countdown: the start is the test's own
    advance(20ms);
    const auto before = reader->receivedFrames().size();
    runDetached(engine->startScanning(-3));
    advance(200ms);
    const auto frames = reader->receivedFrames().mid(before);
    const auto at = reader->receivedAt().mid(before);
    ASSERT_EQ(frames, (QList<QByteArray>{reader_frames::powerFrame(0), kLinkStart}));
    // The power write is confirmed 5 ms after it arrived; then 100 ms.
    EXPECT_EQ(at[1] - at[0], 105ms);
}

// A start frame the link could not write leaves the scan with the error shown.
TEST_F(ScanOverReaderLinkTest, AFailedStartWriteIsShown) {
    connectAndSettle();
    reader->setWriteFails(true);
    makeEngine();
    advance(3s);
    advance(10ms);
    EXPECT_EQ(engine->state().status, Status::paused);
    EXPECT_EQ(engine->state().scanError, QStringLiteral("Write failed"));
    EXPECT_EQ(link->rawNotificationStream().listenerCount(), 0u);

    reader->setWriteFails(false);
    runDetached(engine->startScanning());
    advance(10ms);
    EXPECT_EQ(engine->state().status, Status::scanning);
    EXPECT_FALSE(engine->state().scanError.has_value());
    EXPECT_TRUE(reader->inventoryRunning());
}

}  // namespace
}  // namespace stocura::testing
