/*
 * Drives the reader link against the simulated VH88 of the ReaderLinkTest fixture on a virtual
 * clock, and checks what each command operation writes, how notifications reach raw listeners and
 * how failures come back to the caller. connectNow() and advance() move that clock, so the times
 * checked through receivedAt() are exact. After link-up the link sends two setup frames on its
 * own, which is why most tests advance a second before sending anything themselves. runToEnd
 * yields the outcome of a send, and errorText reads the message of a failed one.
 */
#include "reader_link_fixture.h"

#include "core/service/vh88_device_service.h"
#include "support/log_capture.h"

namespace stocura::testing {
namespace {

// Turns a hex literal into raw bytes, so frames are compared as the bytes the reader receives or
// sends.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Covers both states without a write characteristic: before any connect, and after a user
// disconnect has cleared the link; both report the same error text.
TEST_F(ReaderLinkTest, SendCommandWithoutALinkFailsAndWritesNothing) {
    EXPECT_EQ(errorText(runToEnd(link->sendCommand(hex("400218A6")))), "BLE write characteristic not ready");
    connectNow();
    link->disconnectDevice();
    EXPECT_EQ(errorText(runToEnd(link->sendVH88GetVersion())), "BLE write characteristic not ready");
}

// TID reading is still on at link-up; the link then sends two setup frames one after the other,
// and only once both have reached the reader do TID and USER read as off.
TEST_F(ReaderLinkTest, InitialSettingsTurnTidAndUserReadingOffAfterLinkUp) {
    LogCapture log;
    link->connectToDevice(device());
    advance(100ms);  // link complete at 100 ms
    ASSERT_EQ(status(), ConnectionStatus::connected);
    EXPECT_TRUE(reader->tidEnabled());
    advance(1s);
    ASSERT_EQ(reader->receivedFrames().size(), 2);
    EXPECT_EQ(reader->receivedFrames()[0], hex("400615000000069F"));
    EXPECT_EQ(reader->receivedFrames()[1], hex("400615010000069E"));
    // The first setup frame reaches the reader 500 ms after the link came up at 100 ms; the second
    // waits for the first write's confirmation before its own delay.
    EXPECT_EQ(reader->receivedAt()[0], 600ms);
    EXPECT_EQ(reader->receivedAt()[1], 600ms + 5ms + 200ms);  // after the first write was confirmed
    EXPECT_FALSE(reader->tidEnabled());
    EXPECT_FALSE(reader->userEnabled());
    EXPECT_TRUE(log.contains("✅ Device initialized: TID and USER inventory disabled to ensure clean EPC codes"));
}

// Dropping the link at 300 ms, before the first setup write at 600 ms, makes the setup step fail
// on the missing write characteristic; it logs a warning, not an error, and writes nothing.
TEST_F(ReaderLinkTest, InitialSettingsStopQuietlyWhenTheLinkDrops) {
    LogCapture log;
    link->connectToDevice(device());
    advance(300ms);
    link->disconnectDevice();
    advance(2s);
    EXPECT_TRUE(reader->receivedFrames().isEmpty());
    EXPECT_TRUE(log.contains("⚠️ Device initialization warning: BLE write characteristic not ready"));
}

// The version stays empty until the reader's reply arrives; the 10 ms advance lets that reply
// reach the link, which stores "1.2". A disconnect clears it at once, without any clock time.
TEST_F(ReaderLinkTest, VersionReplySetsTheVersionAndADisconnectClearsIt) {
    connectNow();
    advance(1s);
    EXPECT_FALSE(state().deviceVersion);
    // A null result from runToEnd means the send completed without an error.
    EXPECT_EQ(runToEnd(link->sendVH88GetVersion()), nullptr);
    advance(10ms);
    EXPECT_EQ(state().deviceVersion, "1.2");
    link->disconnectDevice();
    EXPECT_FALSE(state().deviceVersion);
}

// Each listener gets the notification bytes as received, but only after the link has applied them
// to its state, so the version read inside the callback is already set.
TEST_F(ReaderLinkTest, RawListenersGetEveryNotificationUnchangedAfterTheStateWasUpdated) {
    connectNow();
    advance(1s);
    QList<QByteArray> raw;
    std::optional<QString> versionSeenByListener;
    auto sub = link->rawNotificationStream().listen([&](const QByteArray& bytes) {
        raw.append(bytes);
        versionSeenByListener = link->state().deviceVersion;
    });

    reader->injectNotification(hex("F004180102F1"));
    EXPECT_EQ(raw, QList<QByteArray>{hex("F004180102F1")});
    EXPECT_EQ(versionSeenByListener, "1.2");

    // An error reply and a frame split over two notifications: delivered raw,
    // nothing else happens.
    link->disconnectDevice();
    // A fresh link starts with an empty version, so any version after the next injections could
    // only come from them.
    connectNow();
    advance(1s);
    raw.clear();
    reader->injectNotification(hex("F404E1050022"));
    reader->injectNotification(hex("F00418"));
    reader->injectNotification(hex("0102F1"));
    EXPECT_EQ(raw, (QList<QByteArray>{hex("F404E1050022"), hex("F00418"), hex("0102F1")}));
    EXPECT_FALSE(state().deviceVersion);
    EXPECT_EQ(status(), ConnectionStatus::connected);
}

// The stream keeps no backlog: the notification injected before listen() is lost, and only the one
// injected afterwards counts.
TEST_F(ReaderLinkTest, NotificationsAreNotReplayedToLateListeners) {
    connectNow();
    advance(1s);
    reader->injectNotification(hex("F00218F6"));
    int count = 0;
    auto sub = link->rawNotificationStream().listen([&](const QByteArray&) { ++count; });
    advance(1s);
    EXPECT_EQ(count, 0);
    reader->injectNotification(hex("F00218F6"));
    EXPECT_EQ(count, 1);
}

// One subscription, taken before any link exists, outlives a user disconnect, a radio drop and a
// new connect. The first link is closed at once and delivers nothing, so the count of 3 comes from
// the second link only.
TEST_F(ReaderLinkTest, RawListenersKeepListeningAcrossLinks) {
    QList<QByteArray> raw;
    auto sub = link->rawNotificationStream().listen([&](const QByteArray& b) { raw.append(b); });
    connectNow();
    link->disconnectDevice();
    reader->dropLink();
    connectNow();
    advance(1s);
    reader->injectNotification(hex("F00218F6"));
    EXPECT_EQ(raw.size(), 3);  // the two replies to the initial settings and this one
}

// With 20-byte chunks and two frames per notification, one round's 32 bytes arrive as two
// notifications of at most 20 bytes. The listener joins them and the test splits the stream at 16
// to parse each frame.
TEST_F(ReaderLinkTest, InventoryFramesArriveInChunksOfTheDefaultMtu) {
    connectNow();
    advance(1s);
    reader->setChunkSize(20);
    reader->setFramesPerNotification(2);
    reader->setTags({hex("E28068940000501234567890"), hex("E28068940000509876543210")});
    QByteArray stream;
    int notifications = 0;
    auto sub = link->rawNotificationStream().listen([&](const QByteArray& b) {
        stream.append(b);
        ++notifications;
        EXPECT_LE(b.size(), 20);
    });
    // The inventory started here produces the round of frames within the next 100 ms; the command
    // at the end must leave the reader with no inventory running.
    EXPECT_EQ(runToEnd(link->sendCommand(hex("4003E101DB"))), nullptr);
    advance(100ms);  // one inventory round: two frames of 16 bytes in two 20-byte chunks
    EXPECT_EQ(notifications, 2);
    ASSERT_EQ(stream.size(), 32);
    const auto first = VH88DeviceService::parseResponse(stream.left(16));
    const auto second = VH88DeviceService::parseResponse(stream.mid(16));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->command, 0xE1);
    EXPECT_EQ(first->data, hex("E28068940000501234567890"));  // EPC alone: TID reading was turned off
    EXPECT_EQ(second->data, hex("E28068940000509876543210"));
    EXPECT_EQ(runToEnd(link->sendCommand(hex("4003E100DC"))), nullptr);
    EXPECT_FALSE(reader->inventoryRunning());
}

// The link picks its write mode from the write characteristic's properties: write with response
// when that property is set, write without response otherwise. Each pass swaps the layout and
// reconnects, and the counter is read after the setup writes, so only this send is measured.
TEST_F(ReaderLinkTest, WriteModeFollowsTheWriteCharacteristicsProperties) {
    using sim::SimGattLayouts;
    for (bool withResponse : {true, false}) {
        SCOPED_TRACE(withResponse ? "write and write without response" : "write without response only");
        auto layout = SimGattLayouts::canonical();
        // The entry changed here is the one the canonical layout offers as the write
        // characteristic; only the with-response property varies between passes.
        layout[2].characteristics[1].properties = SimGattLayouts::props(false, false, withResponse, true);
        reader->setLayout(layout);
        connectNow();
        advance(1s);
        const int before = withResponse ? reader->writesWithResponse() : reader->writesWithoutResponse();
        EXPECT_EQ(runToEnd(link->sendVH88GetFilter()), nullptr);
        EXPECT_EQ(withResponse ? reader->writesWithResponse() : reader->writesWithoutResponse(), before + 1);
        link->disconnectDevice();
    }
}

// Out-of-range arguments are rejected before anything is written, so the frame count stays at
// base. Each valid operation must then leave exactly its own frame last on the reader. Frames are
// compared as spaced hex to give readable failures.
TEST_F(ReaderLinkTest, SettingsOperationsWriteTheirFramesOrRejectBadArguments) {
    connectNow();
    advance(1s);
    // base already includes the two setup frames from link-up.
    const int base = static_cast<int>(reader->receivedFrames().size());

    EXPECT_EQ(errorText(runToEnd(link->sendVH88SetPower(40))), "Power must be between 0 and 33");
    EXPECT_EQ(errorText(runToEnd(link->sendVH88SetInventoryInterval(300))), "Interval must be between 0 and 255");
    EXPECT_EQ(errorText(runToEnd(link->sendVH88SetTidUserParam(0, 2, 1, true))), "Area must be 0 (TID) or 1 (USER)");
    EXPECT_EQ(reader->receivedFrames().size(), base);

    struct Op {
        std::function<QCoro::Task<>()> send;
        QByteArray frame;
    };
    const std::vector<Op> ops{
        {[&] { return link->sendVH88SetFilter(true); }, VH88DeviceService::setFilterCommand(true)},
        {[&] { return link->sendVH88GetFilter(); }, VH88DeviceService::getFilterCommand()},
        {[&] { return link->sendVH88SetPower(26); }, hex("4003041A9F")},
        {[&] { return link->sendVH88GetWorkingParams(); }, hex("400206B8")},
        {[&] { return link->sendVH88SetKeyboardDelay(0x1F4); }, hex("40030AF4BF")},
        {[&] { return link->sendVH88RestoreFactory(); }, VH88DeviceService::restoreFactoryCommand()},
        {[&] { return link->sendVH88SetTime(QDateTime(QDate(2025, 6, 30), QTime(14, 5, 9))); },
         hex("40081119061E0E05094E")},
        {[&] { return link->sendVH88GetTime(); }, VH88DeviceService::getTimeCommand()},
        {[&] { return link->sendVH88SetInventoryInterval(50); }, VH88DeviceService::setInventoryIntervalCommand(50)},
        {[&] { return link->sendVH88GetInventoryInterval(); }, VH88DeviceService::getInventoryIntervalCommand()},
        {[&] { return link->sendVH88SetTidUserParam(0, 0, 6, true); }, hex("400615000100069E")},
        {[&] { return link->sendVH88GetTidUserParam(1); }, VH88DeviceService::getTidUserParamCommand(1)},
        {[&] { return link->sendVH88GetVersion(); }, hex("400218A6")},
        {[&] { return link->sendVH88SwitchToScanCode(); }, VH88DeviceService::switchToScanCodeCommand()},
        {[&] { return link->sendVH88SwitchToRfid(); }, VH88DeviceService::switchToRfidCommand()},
    };
    for (const auto& op : ops) {
        EXPECT_EQ(runToEnd(op.send()), nullptr);
        EXPECT_EQ(reader->receivedFrames().last().toHex(' '), op.frame.toHex(' '));
    }
    EXPECT_EQ(reader->receivedFrames().size(), base + static_cast<int>(ops.size()));
    EXPECT_TRUE(reader->rejectedWrites().isEmpty());
}

// A failing write reaches the caller of the send as its error text.
TEST_F(ReaderLinkTest, WriteErrorsReachTheCaller) {
    connectNow();
    advance(1s);
    reader->setWriteFails(true);
    EXPECT_EQ(errorText(runToEnd(link->sendVH88GetVersion())), "Write failed");
}

// Failing to enable notifications is logged but does not fail the link: the status stays connected
// and no value listener remains on the reader.
TEST_F(ReaderLinkTest, NotificationSetupFailureKeepsTheLinkWithoutNotifications) {
    LogCapture log;
    reader->setNotifyFails(true);
    connectNow();
    advance(1s);
    EXPECT_EQ(status(), ConnectionStatus::connected);
    EXPECT_TRUE(log.contains("BLE notification setup error: Enabling notifications failed"));
    EXPECT_EQ(reader->valueListenerCount(), 0u);
}

}  // namespace
}  // namespace stocura::testing
