/*
 * Checks how the audit scan provider chooses between the reader-driven engine and the simulation
 * according to the demo-mode flag. Each test swaps the reader channel for a fake that records
 * written frames, and swaps the flag for a switchable notifier. It then reads auditScanProvider
 * and drives it through the auditScanNotifier facade. The test clock runs the countdown. Which
 * engine provider exists shows which engine is alive, and the channel's written frames show what
 * reached the reader.
 */
#include "features/audit/provider/scan/audit_scan_notifier.h"

#include <gtest/gtest.h>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "features/audit/provider/scan/reader_frame_writer.h"
#include "support/app_test_environment.h"
#include "support/doubles/fake_reader_channel.h"

namespace stocura::testing {
namespace {

using namespace std::chrono_literals;
using Status = AuditScanStatus;

// The flag no screen sets, switched on for the demo paths.
class SwitchableDemoMode : public DemoModeNotifier {
public:
    // Only the on switch is added here; the tests turn the flag off through disable or
    // cancelProcess.
    void enable() { setState(true); }
};

class AuditScanSelectionTest : public ::testing::Test {
public:
    // The overrides go in before any read, so the first engine built already sees the fake channel
    // and the switchable flag.
    AuditScanSelectionTest() {
        env.container().overrideWithValue<ReaderChannel>(readerChannelProvider, channel);
        env.container().overrideWithValue<DemoModeNotifier>(demoModeProvider, demo);
    }

    AppTestEnvironment env;
    std::shared_ptr<FakeReaderChannel> channel = std::make_shared<FakeReaderChannel>();
    std::shared_ptr<SwitchableDemoMode> demo = std::make_shared<SwitchableDemoMode>();
};

TEST_F(AuditScanSelectionTest, WithTheFlagOffEveryOperationReachesTheReaderEngine) {
    // Holding this read keeps the engine alive for the whole test; the facade is only used to send
    // commands.
    const auto observed = env.container().read(auditScanProvider);
    auto facade = auditScanNotifier(env.container());
    runDetached(facade.stopScanning());
    facade.setExpectedRfids({"0102"});
    facade.startCountdown();
    // After stopScanning and startCountdown, 3 s runs the countdown out, so the engine is scanning
    // again.
    env.clock().advance(3s);
    EXPECT_EQ(observed->state().status, Status::scanning);
    EXPECT_EQ(observed->state().expectedRfids, QStringList({"0102"}));

    facade.pauseScanning();
    EXPECT_EQ(observed->state().status, Status::paused);
    facade.clearScannedList();
    EXPECT_EQ(observed->state().status, Status::cleared);
    runDetached(facade.startScanning(5));
    env.clock().advance(100ms);
    EXPECT_EQ(observed->state().status, Status::scanning);
    EXPECT_EQ(channel->written.back(), reader_frames::inventoryStartFrame());
    // startScanning(5) writes the power frame first and the start frame second, so they are the
    // last two frames written.
    EXPECT_EQ(channel->written[channel->written.size() - 2], reader_frames::powerFrame(5));
    EXPECT_FALSE(env.container().exists(simulationAuditScanProvider));
}

TEST_F(AuditScanSelectionTest, TheObservedStateKeepsTheEngineAlive) {
    auto observed = env.container().read(auditScanProvider);
    env.clock().advance(3s);
    EXPECT_TRUE(env.container().exists(realAuditScanProvider));
    // After the 3 s countdown only one frame has been written, because no power was requested.
    EXPECT_EQ(channel->written.size(), 1u);  // the start frame
    // Dropping the last holder disposes the engine at once, and the disposal writes the stop frame
    // checked below.
    observed.reset();
    EXPECT_FALSE(env.container().exists(realAuditScanProvider));
    // Leaving while the reader runs stops it.
    EXPECT_EQ(channel->written.back(), reader_frames::inventoryStopFrame());
}

TEST_F(AuditScanSelectionTest, WithTheFlagOnTheSimulationRuns) {
    demo->enable();
    const auto observed = env.container().read(auditScanProvider);
    auto facade = auditScanNotifier(env.container());
    runDetached(facade.startScanning(20));
    env.clock().advance(500ms);
    EXPECT_EQ(observed->state().scannedTags.size(), 1u);
    EXPECT_TRUE(channel->written.empty());
    EXPECT_FALSE(env.container().exists(realAuditScanProvider));
}

TEST_F(AuditScanSelectionTest, CancelPopsThePageAndSwitchesTheFlagOff) {
    // Both engines go through the same cancel path; the second pass turns the flag on before
    // reading the provider.
    for (const bool demoOn : {false, true}) {
        SCOPED_TRACE(demoOn ? "demo" : "reader");
        if (demoOn) demo->enable();
        Navigator navigator(nullptr);
        navigator.push(new QWidget);
        auto* page = new QWidget;
        auto* button = new QWidget(page);
        navigator.push(page);
        auto observed = env.container().read(auditScanProvider);
        // Cleared so that only frames caused by cancelProcess are compared.
        channel->written.clear();

        auditScanNotifier(env.container()).cancelProcess(button);
        // A depth of 1 means the page holding the button was popped and the first route was kept.
        EXPECT_EQ(navigator.depth(), 1);
        EXPECT_FALSE(demo->state());
        if (!demoOn) {
            EXPECT_EQ(channel->written, std::vector<QByteArray>{reader_frames::inventoryStopFrame()});
        }
    }
}

TEST_F(AuditScanSelectionTest, TheObservedStateFollowsTheFlag) {
    demo->enable();
    const auto observed = env.container().read(auditScanProvider);
    env.clock().advance(3500ms);
    EXPECT_EQ(observed->state().scannedTags.size(), 1u);
    EXPECT_TRUE(env.container().exists(simulationAuditScanProvider));

    // Switching the flag off disposes the simulation and builds a fresh reader engine. That engine
    // starts over in countdown with no tags, and after 3 s it writes only the start frame.
    demo->disable();
    EXPECT_FALSE(env.container().exists(simulationAuditScanProvider));
    EXPECT_EQ(observed->state().status, Status::countdown);
    EXPECT_TRUE(observed->state().scannedTags.empty());
    env.clock().advance(3s);
    EXPECT_EQ(observed->state().status, Status::scanning);
    EXPECT_EQ(channel->written, std::vector<QByteArray>{reader_frames::inventoryStartFrame()});
}

}  // namespace
}  // namespace stocura::testing
