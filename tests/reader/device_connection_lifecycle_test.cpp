/*
 * Tests the reader link's lifecycle against simulated readers on a virtual clock: discovery,
 * connecting, failed attempts, loss found by presence checks, auto-reconnect, user disconnect and
 * disposal. The fixture's statuses list records each published connection status in order.
 * Comparing it shows which transitions happened and that no extra attempt followed. connectNow()
 * leaves the clock at 110 ms with the link up. Many tests then advance far past every timer and
 * check connectCount, listener counts or pending clock work, to show that nothing is left running.
 */
#include "reader_link_fixture.h"

#include "support/log_capture.h"

namespace stocura::testing {
namespace {

using Behaviour = sim::VirtualVH88::ConnectBehaviour;
// UUID of the RFID service in the canonical simulated layout; the link must report it as its
// chosen service.
const QString kCanonicalService = QStringLiteral("0000ff00-0000-1000-8000-00805f9b34fb");

// ------------------------------------------------------------- discovery

TEST_F(ReaderLinkTest, DiscoveryListsEachDeviceOnceAtItsFirstPlaceWithItsLatestName) {
    // Two more readers cover the naming fallbacks: one has a blank advertised name but a
    // remembered one, the other has no name at all.
    sim::VirtualVH88::Options second;
    second.id = QStringLiteral("5A:11:7E:88:00:02");
    second.advertisedName = QStringLiteral("  ");
    second.rememberedName = QStringLiteral(" Shelf reader ");
    auto named = env.bleCentral->addReader(second);
    sim::VirtualVH88::Options third;
    third.id = QStringLiteral("5A:11:7E:88:00:03");
    third.advertisedName.clear();
    env.bleCentral->addReader(third);

    // Discovery keeps each device at the index of its first sighting and only refreshes its name,
    // so the rename between sightings updates entry 0 without moving it.
    link->startDeviceDiscovery();
    EXPECT_TRUE(state().isScanning);
    advance(1200ms);  // first and second sighting
    reader->setAdvertisedName(QStringLiteral("VH88 renamed"));
    advance(1000ms);  // third sighting

    ASSERT_EQ(state().foundDevices.size(), 3);
    EXPECT_EQ(state().foundDevices[0].id, reader->remoteId());
    EXPECT_EQ(state().foundDevices[0].name, "VH88 renamed");
    EXPECT_EQ(state().foundDevices[1].name, "Shelf reader");  // remembered name, trimmed
    EXPECT_EQ(state().foundDevices[2].name, third.id);        // no name at all: the id
    EXPECT_EQ(state().foundDevices[1].device, named);

    // When the scan window ends, the link stops the central's scan and releases its scan listener,
    // but keeps the devices it found.
    advance(3000ms);
    EXPECT_FALSE(state().isScanning);
    EXPECT_FALSE(env.bleCentral->isScanning());
    EXPECT_EQ(env.bleCentral->scanListenerCount(), 0u);
    EXPECT_EQ(state().foundDevices.size(), 3);  // kept after the scan
}

// With the adapter off, the scan fails at once: within 1 ms the link logs the error, clears
// isScanning and drops its listener.
TEST_F(ReaderLinkTest, ScanFailureIsLoggedAndEndsTheScan) {
    LogCapture log;
    env.bleCentral->setAdapterState(plugins::BleAdapterState::off);
    link->startDeviceDiscovery();
    advance(1ms);
    EXPECT_FALSE(state().isScanning);
    EXPECT_TRUE(log.contains("BLE scan error: Bluetooth adapter is not available"));
    EXPECT_EQ(env.bleCentral->scanListenerCount(), 0u);
}

// Connecting while a scan runs publishes the scan stop as its own state change first, so seen[0]
// shows no scan and still disconnected, and only seen[1] shows connecting.
TEST_F(ReaderLinkTest, ConnectingStopsARunningScanFirst) {
    link->startDeviceDiscovery();
    advance(200ms);
    std::vector<std::pair<bool, ConnectionStatus>> seen;
    auto sub = link->listen([&](const BleConnectionState&, const BleConnectionState& s) {
        seen.emplace_back(s.isScanning, s.connectionStatus);
    });
    link->connectToDevice(device());
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(false, ConnectionStatus::disconnected));
    EXPECT_EQ(seen[1], std::make_pair(false, ConnectionStatus::connecting));
    EXPECT_FALSE(env.bleCentral->isScanning());
}

// ------------------------------------------------------------ connecting

TEST_F(ReaderLinkTest, ConnectPublishesTheLinkAndTheChosenRoles) {
    // The status and target id are published synchronously. By 110 ms the link is up with the RFID
    // service, RFID characteristic and write characteristic chosen from the canonical layout, and
    // connectingDeviceId stays set.
    link->connectToDevice(device());
    EXPECT_EQ(status(), ConnectionStatus::connecting);
    EXPECT_EQ(state().connectingDeviceId, reader->remoteId());
    EXPECT_EQ(reader->connectCount(), 0);  // the central's connect starts after the call returned
    advance(110ms);

    EXPECT_EQ(status(), ConnectionStatus::connected);
    ASSERT_TRUE(state().connectedDevice);
    EXPECT_EQ(state().connectedDevice->id, reader->remoteId());
    EXPECT_EQ(state().connectingDeviceId, reader->remoteId());
    EXPECT_EQ(state().rfidServiceUuid, kCanonicalService);
    EXPECT_EQ(state().rfidCharacteristicUuid, QStringLiteral("0000ff01-0000-1000-8000-00805f9b34fb"));
    EXPECT_EQ(state().rfidWriteCharacteristicUuid, QStringLiteral("0000ff02-0000-1000-8000-00805f9b34fb"));
    EXPECT_EQ(statuses, QStringList({"connecting", "connected"}));

    // A second connected event for the same device changes nothing.
    advance(20s);
    EXPECT_EQ(status(), ConnectionStatus::connected);
    EXPECT_EQ(statuses.size(), 2);
}

// A reader already connected at the radio level skips the central's connect; only discovery
// remains, and it finishes within 60 ms.
TEST_F(ReaderLinkTest, ADeviceAlreadyConnectedIsTakenAtOnce) {
    runToEnd(reader->connect(15s));
    ASSERT_TRUE(reader->isConnected());
    link->connectToDevice(device());
    advance(60ms);  // only the discovery
    EXPECT_EQ(status(), ConnectionStatus::connected);
}

// One case per failure mode: the simulated connect behaviour, the virtual time at which the
// attempt must turn into disconnected, and the log line it must leave.
struct FailedConnectCase {
    const char* name;
    Behaviour behaviour;
    Millis endsAt;  // when the attempt is over
    const char* logLine;
};
// Prints only the case name, so gtest output names the failing parameter readably.
void PrintTo(const FailedConnectCase& c, std::ostream* os) { *os << c.name; }

class FailedConnect : public ReaderLinkTest, public ::testing::WithParamInterface<FailedConnectCase> {};

// The status must still be connecting 1 ms before endsAt and disconnected at endsAt, which pins
// the timing of each failure. Then, with the reader accepting again, a minute passes without a
// retry: one connect, two status changes and no link listener left on the reader.
TEST_P(FailedConnect, EndsQuietlyInDisconnectedWithoutRetry) {
    const auto& c = GetParam();
    LogCapture log;
    reader->setConnectBehaviour(c.behaviour);
    link->connectToDevice(device());
    advance(c.endsAt - 1ms);
    EXPECT_EQ(status(), ConnectionStatus::connecting);
    advance(1ms);
    EXPECT_EQ(status(), ConnectionStatus::disconnected);
    EXPECT_FALSE(state().connectingDeviceId);
    EXPECT_TRUE(log.contains(c.logLine)) << log.lines().join('\n').toStdString();

    reader->setConnectBehaviour(Behaviour::accept);
    advance(60s);
    EXPECT_EQ(reader->connectCount(), 1);
    EXPECT_EQ(statuses, QStringList({"connecting", "disconnected"}));
    EXPECT_EQ(reader->linkListenerCount(), 0u);
}

// A refusal ends after 50 ms, a hanging connect ends at the central's 15 s time-out, and one that
// never ends is cut by the link's 20 s watchdog, whose log names the device id. The last argument
// uses the case name as the test suffix.
INSTANTIATE_TEST_SUITE_P(Lifecycle, FailedConnect,
                         ::testing::Values(FailedConnectCase{"Refused", Behaviour::refuse, 50ms,
                                                             "BLE connection error: Connection refused"},
                                           FailedConnectCase{"CentralTimeOut", Behaviour::hang, 15000ms,
                                                             "BLE connection error: Connection timed out"},
                                           FailedConnectCase{"Watchdog", Behaviour::hangForever, 20000ms,
                                                             "BLE connection timed out for 5A:11:7E:88:00:01"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both passes reach the radio link but end disconnected: either discovery itself fails, or the
// layout lacks the RFID characteristics. In the second case each discovered characteristic is
// logged before the warning. Neither case reconnects within 30 s.
TEST_F(ReaderLinkTest, DiscoveryFailureOrNothingSuitableDropsTheLinkWithoutReconnect) {
    for (bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "discovery fails" : "nothing suitable");
        LogCapture log;
        reader->setDiscoveryFails(fails);
        reader->setLayout(fails ? sim::SimGattLayouts::canonical() : sim::SimGattLayouts::unsuitable());
        const int connects = reader->connectCount();
        link->connectToDevice(device());
        advance(110ms);
        EXPECT_EQ(status(), ConnectionStatus::disconnected);
        if (fails) {
            EXPECT_TRUE(log.contains("BLE service discovery error: Service discovery failed"));
            // A failed discovery produces no GATT listing at all.
            EXPECT_FALSE(log.contains("BLE GATT "));
        } else {
            EXPECT_TRUE(
                log.contains("BLE GATT 5A:11:7E:88:00:01 service 0000180f-0000-1000-8000-00805f9b34fb: "
                             "00002a19-0000-1000-8000-00805f9b34fb [notify, read]"));
            EXPECT_TRUE(
                log.contains("BLE service discovery warning: connected to 5A:11:7E:88:00:01 but RFID "
                             "characteristics were not found"));
        }
        advance(30s);
        EXPECT_EQ(reader->connectCount(), connects + 1);
        EXPECT_EQ(status(), ConnectionStatus::disconnected);
        reader->dropLink();  // the quiet teardown left the radio link to the central
    }
}

// The first reader hangs, and 1 s later the user connects to a second reader. When the central
// times out the first attempt at 15 s, that stale failure must not tear down the newer link.
TEST_F(ReaderLinkTest, AFailedOldAttemptDoesNotTearDownANewerOne) {
    sim::VirtualVH88::Options options;
    options.id = QStringLiteral("5A:11:7E:88:00:09");
    auto other = env.bleCentral->addReader(options);
    reader->setConnectBehaviour(Behaviour::hang);
    link->connectToDevice(device());
    advance(1s);
    link->connectToDevice(BleDevice{other->remoteId(), QStringLiteral("Other"), other});
    advance(14s);  // the first attempt times out in the central meanwhile
    EXPECT_EQ(status(), ConnectionStatus::connected);
    EXPECT_EQ(state().connectedDevice->id, other->remoteId());
}

// ------------------------------------------------- loss, false alarm, reconnect

TEST_F(ReaderLinkTest, FalseAlarmDisconnectKeepsTheLink) {
    // A disconnect event while the reader is still present is checked and ignored: status and
    // statuses stay unchanged and no second connect happens.
    LogCapture log;
    connectNow();
    advance(5s);
    reader->falseAlarmDisconnect();
    advance(3s);
    EXPECT_EQ(status(), ConnectionStatus::connected);
    EXPECT_TRUE(log.contains("BLE disconnect ignored for 5A:11:7E:88:00:01; device is still connected"));
    EXPECT_EQ(statuses, QStringList({"connecting", "connected"}));
    EXPECT_EQ(reader->connectCount(), 1);
}

// Presence checks run every 5 s after link-up. A sighting 3 s old counts as presence, so a drop
// right after a check survives verification. Two consecutive missed checks then mark the link
// disconnected, and exactly one reconnect follows 1 s after that.
TEST_F(ReaderLinkTest, LossWithinTheGraceIsCaughtByTwoMissedPresenceChecksThenOneReconnect) {
    LogCapture log;
    connectNow();  // t = 110 ms; presence checks at 5.1 s, 10.1 s, 15.1 s ...
    advance(5s);   // t = 5.11 s: one check found the reader
    reader->dropLink();
    advance(3s);  // verification: last sighting 3 s ago, taken for a false alarm
    EXPECT_EQ(status(), ConnectionStatus::connected);

    advance(2s);  // t = 10.11 s: first miss
    EXPECT_EQ(status(), ConnectionStatus::connected);
    advance(5s);  // t = 15.11 s: second miss
    EXPECT_EQ(status(), ConnectionStatus::disconnected);
    EXPECT_TRUE(log.contains("BLE keepalive missing threshold reached for 5A:11:7E:88:00:01"));
    advance(989ms);  // the threshold was reached at 15.10 s
    EXPECT_EQ(status(), ConnectionStatus::disconnected);
    advance(1ms);  // 1 s later
    EXPECT_EQ(status(), ConnectionStatus::connecting);
    EXPECT_TRUE(log.contains("BLE auto-reconnect attempt for 5A:11:7E:88:00:01"));
    advance(110ms);
    EXPECT_EQ(status(), ConnectionStatus::connected);
    EXPECT_EQ(reader->connectCount(), 2);
    // The statuses list shows exactly one loss followed by one reconnect.
    EXPECT_EQ(statuses, QStringList({"connecting", "connected", "disconnected", "connecting", "connected"}));
}

// While system queries fail for 15 s there are no fresh sightings, so the drop that follows has to
// be verified. After three empty rounds the link goes disconnected at 2.7 s, and a single
// reconnect starts 1 s later.
TEST_F(ReaderLinkTest, LossAfterTheGraceIsVerifiedAndReconnectedOnce) {
    connectNow();
    env.bleCentral->setSystemQueryFails(true);  // no sightings for a while
    advance(15s);
    env.bleCentral->setSystemQueryFails(false);
    reader->dropLink();
    advance(2699ms);  // three rounds of 900 ms
    EXPECT_EQ(status(), ConnectionStatus::connected);
    advance(1ms);
    EXPECT_EQ(status(), ConnectionStatus::disconnected);
    advance(1000ms);
    EXPECT_EQ(status(), ConnectionStatus::connecting);
    advance(110ms);
    EXPECT_EQ(status(), ConnectionStatus::connected);
    EXPECT_EQ(reader->connectCount(), 2);
}

// vanish() raises no event, so only the presence checks find the loss within 10 s. The refused
// reconnect is not retried in the following minute. A new user connect re-arms auto-reconnect, so
// the count of 4 is two user connects plus two reconnects.
TEST_F(ReaderLinkTest, AFailedReconnectIsNotRepeatedButALaterLossGetsANewAttempt) {
    connectNow();
    reader->vanish();  // silent: no event, only the presence check notices
    advance(10s);
    ASSERT_EQ(status(), ConnectionStatus::disconnected);
    reader->dropLink();
    reader->setConnectBehaviour(Behaviour::refuse);
    advance(1100ms);
    EXPECT_EQ(status(), ConnectionStatus::disconnected);
    EXPECT_EQ(reader->connectCount(), 2);
    advance(60s);
    EXPECT_EQ(reader->connectCount(), 2);
    EXPECT_EQ(status(), ConnectionStatus::disconnected);

    // The user connects again; a later loss leads to a new attempt.
    reader->setConnectBehaviour(Behaviour::accept);
    connectNow();
    reader->vanish();
    advance(10s);
    reader->dropLink();
    advance(1200ms);
    EXPECT_EQ(status(), ConnectionStatus::connected);
    EXPECT_EQ(reader->connectCount(), 4);
}

// Disconnecting while the reconnect is scheduled cancels it; after 30 s only the first connect has
// ever happened.
TEST_F(ReaderLinkTest, UserDisconnectCancelsAPendingReconnect) {
    connectNow();
    reader->vanish();
    advance(10s);  // two misses: reconnect scheduled for 1 s later
    ASSERT_EQ(status(), ConnectionStatus::disconnected);
    link->disconnectDevice();
    advance(30s);
    EXPECT_EQ(status(), ConnectionStatus::disconnected);
    EXPECT_EQ(reader->connectCount(), 1);
}

// A user disconnect 100 ms into the check of a false-alarm event must win: when that check ends
// later, it must not restore the link.
TEST_F(ReaderLinkTest, UserDisconnectDuringVerificationIsNotUndone) {
    connectNow();
    advance(5s);
    reader->falseAlarmDisconnect();
    advance(100ms);
    link->disconnectDevice();
    advance(30s);
    EXPECT_EQ(status(), ConnectionStatus::disconnected);
    EXPECT_FALSE(reader->isConnected());
}

// With a connect that never completes, a user disconnect sends one disconnect request to the radio
// and leaves no simulated work pending after 1 ms.
TEST_F(ReaderLinkTest, UserDisconnectWhileConnectingAbandonsTheRadioConnect) {
    reader->setConnectBehaviour(Behaviour::hangForever);
    link->connectToDevice(device());
    advance(1s);
    link->disconnectDevice();
    advance(1ms);
    EXPECT_EQ(reader->disconnectRequests(), 1);
    EXPECT_EQ(reader->pendingWork(), 0u);
    EXPECT_EQ(status(), ConnectionStatus::disconnected);
}

// State is cleared synchronously, the radio link and reader listeners are gone within 1 ms, and
// after 1 s no timer is left on the clock, so the following minute brings no reconnect.
TEST_F(ReaderLinkTest, UserDisconnectClosesTheLinkAndLeavesNothingRunning) {
    connectNow();
    advance(1s);
    link->disconnectDevice();
    EXPECT_EQ(status(), ConnectionStatus::disconnected);
    EXPECT_FALSE(state().connectedDevice);
    EXPECT_FALSE(state().rfidServiceUuid);
    advance(1ms);
    EXPECT_FALSE(reader->isConnected());
    EXPECT_EQ(reader->linkListenerCount(), 0u);
    EXPECT_EQ(reader->valueListenerCount(), 0u);
    advance(1s);
    EXPECT_EQ(clock().pendingCount(), 0u);
    advance(60s);
    EXPECT_EQ(reader->connectCount(), 1);
}

// Each fault hits a link that has been up for 2 s; 30 s later the link must not be stuck
// connecting, and a user disconnect must leave no listeners and no timers. Each pass ends by
// resetting the reader's radio link and checksum fault, so the next case starts from the same
// point.
TEST_F(ReaderLinkTest, ScriptedFaultsEachEndInADefinedStateWithoutLeftovers) {
    using Fault = std::function<void(sim::VirtualVH88&)>;
    const std::vector<std::pair<const char*, Fault>> faults{
        {"drop", [](sim::VirtualVH88& r) { r.dropLink(); }},
        {"false alarm", [](sim::VirtualVH88& r) { r.falseAlarmDisconnect(); }},
        {"vanish", [](sim::VirtualVH88& r) { r.vanish(); }},
        {"junk", [](sim::VirtualVH88& r) { r.injectNotification(QByteArray::fromHex("00ff12f0")); }},
        {"bad checksums",
         [](sim::VirtualVH88& r) {
             r.setCorruptChecksums(true);
             r.sendReply(0x18, QByteArray::fromHex("0102"));
         }},
        {"error frame", [](sim::VirtualVH88& r) { r.sendErrorFrame(0xE1, 5); }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        connectNow();
        advance(2s);
        fault(*reader);
        advance(30s);
        EXPECT_NE(status(), ConnectionStatus::connecting);
        link->disconnectDevice();
        advance(2s);
        EXPECT_EQ(status(), ConnectionStatus::disconnected);
        EXPECT_EQ(reader->linkListenerCount(), 0u);
        EXPECT_EQ(reader->valueListenerCount(), 0u);
        EXPECT_EQ(clock().pendingCount(), 0u);
        reader->dropLink();
        reader->setCorruptChecksums(false);
    }
}

// dispose() ends scanning, presence watching and notification listening but leaves the radio link
// up; a later drop then brings no reconnect, because nothing is watching.
TEST_F(ReaderLinkTest, DisposeStopsEverythingButDoesNotDisconnect) {
    connectNow();
    link->startDeviceDiscovery();
    link->dispose();
    advance(1s);
    EXPECT_TRUE(reader->isConnected());
    EXPECT_EQ(reader->linkListenerCount(), 0u);
    EXPECT_EQ(reader->valueListenerCount(), 0u);
    EXPECT_EQ(env.bleCentral->scanListenerCount(), 0u);
    reader->dropLink();
    advance(60s);
    EXPECT_EQ(reader->connectCount(), 1);
}

// dispose() closes the raw stream, calls each listener's end callback once and removes every state
// listener. Calls made afterwards deliver nothing, and a second dispose does not end the stream
// again.
TEST_F(ReaderLinkTest, DisposeEndsTheRawStreamAndReleasesTheStateListeners) {
    connectNow();
    advance(1s);
    QList<QByteArray> raw;
    int ended = 0;
    int stateChanges = 0;
    auto rawSub = link->rawNotificationStream().listen([&](const QByteArray& b) { raw.append(b); }, [&] { ++ended; });
    auto stateSub = link->listen([&](const BleConnectionState&, const BleConnectionState&) { ++stateChanges; });
    reader->injectNotification(QByteArray::fromHex("F00218F6"));
    ASSERT_EQ(raw.size(), 1);

    link->dispose();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(link->rawNotificationStream().isClosed());
    EXPECT_EQ(link->rawNotificationStream().listenerCount(), 0u);
    EXPECT_EQ(link->listenerCount(), 0u);

    // Nothing arrives after: neither the reader's notifications nor any state.
    const int changesAtDispose = stateChanges;
    reader->injectNotification(QByteArray::fromHex("F00218F6"));
    link->startDeviceDiscovery();
    link->disconnectDevice();
    advance(10s);
    EXPECT_EQ(raw.size(), 1);
    EXPECT_EQ(stateChanges, changesAtDispose);
    link->dispose();
    EXPECT_EQ(ended, 1);
}

// clearConnection empties the connecting id, connected device and version even when the same
// update names a connecting id, while the other given fields still apply; an empty update keeps
// every field.
TEST(BleConnectionStateCopy, ClearConnectionWinsOverGivenConnectionFields) {
    BleConnectionState s;
    s = s.copyWith({.connectionStatus = ConnectionStatus::connected,
                    .connectedDevice = BleDevice{"a", "A", nullptr},
                    .deviceVersion = QStringLiteral("1.2")});
    const auto cleared = s.copyWith({.isScanning = true,
                                     .connectionStatus = ConnectionStatus::disconnected,
                                     .connectingDeviceId = QStringLiteral("b"),
                                     .clearConnection = true});
    EXPECT_TRUE(cleared.isScanning);
    EXPECT_EQ(cleared.connectionStatus, ConnectionStatus::disconnected);
    EXPECT_FALSE(cleared.connectingDeviceId);
    EXPECT_FALSE(cleared.connectedDevice);
    EXPECT_FALSE(cleared.deviceVersion);
    const auto kept = s.copyWith({});
    EXPECT_EQ(kept.connectedDevice->id, "a");
    EXPECT_EQ(kept.deviceVersion, "1.2");
}

}  // namespace
}  // namespace stocura::testing
