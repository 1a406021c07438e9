/*
 * Tests SimulationAuditScanNotifier, the engine that fakes a reader on the test clock. After a
 * 3-second countdown it reads one code every 500 ms, either from sampleRfids or, when set, from
 * the expected codes, and it goes quiet once all are read. The fixture starts a scanning engine
 * and counts its state publishes, so the tests can prove that idle ticks, pauses, stops and
 * disposal change nothing.
 */
#include "features/audit/provider/scan/simulation_audit_scan_notifier.h"

#include <gtest/gtest.h>

#include "async/detached.h"
#include "features/audit/provider/scan/sample_rfids.h"
#include "support/app_test_environment.h"

namespace stocura::testing {
namespace {

using namespace std::chrono_literals;
using Status = AuditScanStatus;

class SimulationAuditScanTest : public ::testing::Test {
public:
    // A simulation that has counted down and scans.
    SimulationAuditScanNotifier& scanning(const QStringList& expected = {}) {
        // A new engine starts counting down on construction, so the expected codes are set before
        // the clock moves.
        engine = std::make_shared<SimulationAuditScanNotifier>(env.container());
        engine->setExpectedRfids(expected);
        env.clock().advance(3s);
        EXPECT_EQ(engine->state().status, Status::scanning);
        // Publishes are counted only from here, so the countdown's own changes are left out.
        publishes = 0;
        changes = engine->listen([this](const AuditScanState&, const AuditScanState&) { ++publishes; });
        return *engine;
    }
    QStringList tags() const {
        QStringList out;
        for (const auto& t : engine->state().scannedTags) out << t.rfid;
        return out;
    }

    AppTestEnvironment env;
    std::shared_ptr<SimulationAuditScanNotifier> engine;
    Subscription changes;
    int publishes = 0;
};

TEST_F(SimulationAuditScanTest, CountsDownLikeTheReaderEngine) {
    engine = std::make_shared<SimulationAuditScanNotifier>(env.container());
    EXPECT_EQ(engine->state().countdownValue, 3);
    env.clock().advance(2s);
    EXPECT_EQ(engine->state().countdownValue, 1);
    EXPECT_EQ(engine->state().status, Status::countdown);
    env.clock().advance(1s);
    EXPECT_EQ(engine->state().status, Status::scanning);
    EXPECT_TRUE(engine->state().scannedTags.empty());
}

TEST_F(SimulationAuditScanTest, ReadsOneSampleEvery500msThenOnlyRepeats) {
    scanning();
    env.clock().advance(499ms);
    EXPECT_TRUE(tags().isEmpty());
    env.clock().advance(1ms);
    EXPECT_EQ(tags(), QStringList({sampleRfids().first()}));
    // Twelve reads in all, numbered 1..12, cover every sample. Later ticks read only codes already
    // listed and publish nothing.
    env.clock().advance(11 * 500ms);
    EXPECT_EQ(tags(), sampleRfids());
    EXPECT_EQ(engine->state().scannedTags.back().index, 12);
    const int before = publishes;
    env.clock().advance(12 * 500ms);
    EXPECT_EQ(publishes, before);
}

TEST_F(SimulationAuditScanTest, ReadsTheExpectedCodesUntilAllMatched) {
    // The codes appear normalised: "aa-bb" and "AABB" both become AABB, and "ccdd" becomes CCDD.
    // So three entries give two tags in two ticks, and after that nothing more is published.
    scanning({"aa-bb", "ccdd", "AABB"});
    env.clock().advance(500ms);
    env.clock().advance(500ms);
    EXPECT_EQ(tags(), QStringList({"AABB", "CCDD"}));
    const int before = publishes;
    env.clock().advance(10s);
    EXPECT_EQ(publishes, before);
}

TEST_F(SimulationAuditScanTest, TicksWhileNotScanningDoNothing) {
    scanning();
    env.clock().advance(500ms);
    engine->pauseScanning();
    EXPECT_EQ(engine->state().status, Status::paused);
    int before = publishes;
    env.clock().advance(5s);
    EXPECT_EQ(publishes, before);

    engine->clearScannedList();
    EXPECT_EQ(engine->state().status, Status::cleared);
    EXPECT_TRUE(tags().isEmpty());
    before = publishes;
    env.clock().advance(5s);
    EXPECT_EQ(publishes, before);

    // Rescan starts from the first sample again, numbered from 1.
    runDetached(engine->startScanning());
    env.clock().advance(500ms);
    EXPECT_EQ(tags(), QStringList({sampleRfids().first()}));
    EXPECT_EQ(engine->state().scannedTags[0].index, 1);

    // A countdown while the feed runs: its ticks read nothing.
    engine->startCountdown();
    env.clock().advance(2s);
    EXPECT_EQ(tags().size(), 1);
}

TEST_F(SimulationAuditScanTest, StopAndDisposalEndTheFeed) {
    scanning();
    runDetached(engine->stopScanning());
    const int before = publishes;
    env.clock().advance(5s);
    EXPECT_EQ(publishes, before);
    // stopScanning ends the ticks but leaves the status at scanning.
    EXPECT_EQ(engine->state().status, Status::scanning);

    runDetached(engine->startScanning());
    engine.reset();
    // Disposing of the engine while it scans leaves no timer pending on the test clock.
    EXPECT_EQ(env.clock().pendingCount(), 0u);
}

}  // namespace
}  // namespace stocura::testing
