// One audit through the real page, the simulated reader behind the real link.
#include <gtest/gtest.h>

#include <QTest>

#include "audit_scan_fixture.h"
#include "core/widget/custom_button.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "features/audit/ui/widgets/scan/paused_view.h"
#include "features/audit/ui/widgets/scan/scan_status_strip.h"
#include "features/audit/ui/widgets/scan/scanning_view.h"
#include "features/audit/ui/widgets/scan/tag_list_model.h"
#include "support/log_capture.h"

namespace stocura::testing {
namespace {

// Turns a hex literal into the raw tag bytes the simulated reader sends.
QByteArray epc(const char* hex) { return QByteArray::fromHex(hex); }

// The three expected codes differ only in their last byte. kUnknown has the same length and equals
// none of them, so no containment applies, and it is kept as an unknown tag.
const QByteArray k01 = epc("E28069150000401234567801");
const QByteArray k02 = epc("E28069150000401234567802");
const QByteArray k03 = epc("E28069150000401234567803");
const QByteArray kUnknown = epc("AAAAAAAAAAAAAAAAAAAAAA05");
// The same three codes as the get-rfids payload. Their order is the expected list's order.
const char* kExpected = R"(["E28069150000401234567801", "E28069150000401234567802", "E28069150000401234567803"])";

class AuditScanFlowTest : public AuditScanPageTest {
protected:
    // Replaces the fixture's empty get-rfids answer and connects the reader, so each test starts
    // connected with three expected codes.
    AuditScanFlowTest() {
        service.on("GET", "/api/scans/get-rfids", TestService::json(200, rfidsReply(kExpected)));
        connectReader();
    }

    // The match dialog counts as shown only when the top route is a popup holding a DialogRoute.
    // nullptr otherwise, so the call doubles as the "is it up" test.
    DialogRoute* matchedDialog() const {
        const auto top = ui->navigator().topRoute();
        return top && top->isPopup ? qobject_cast<DialogRoute*>(top->widget) : nullptr;
    }
    ScanStatusStrip* strip() const { return ui->find<ScanStatusStrip>(QStringLiteral("ScanStatusStrip")); }
    // The tag list lives in the scanning or the paused view. Any other view gives nullptr, and
    // expectCounts then fails on its assert.
    TagListModel* model() const {
        if (auto* v = view<ScanningView>()) return v->tagModel();
        if (auto* v = view<PausedView>()) return v->tagModel();
        return nullptr;
    }
    // Title, strip and list show the state's number of tags.
    void expectCounts(const QString& title, const QString& caption) {
        // All three displays are checked against the provider's tag count, not against a fixed
        // number.
        const auto n = scanState().scannedTags.size();
        EXPECT_EQ(appBar()->title(), title.arg(n));
        EXPECT_EQ(strip()->countText(), QString::number(n) + caption);
        ASSERT_TRUE(model());
        EXPECT_EQ(std::size_t(model()->rowCount()), n);
    }
};

TEST_F(AuditScanFlowTest, OneAuditFromCountdownToMatch) {
    reader->setTags({k01, kUnknown, k02});
    auto gate = std::make_shared<ReplyGate>();
    // The gate holds the reply back, so the preparing texts can be checked before the list
    // arrives.
    service.on("GET", "/api/scans/get-rfids", TestService::json(200, rfidsReply(kExpected)).heldBy(gate));
    ui->pushNamed(QStringLiteral("/audit_scan"), QVariant::fromValue(AuditScanArgs(7)));
    advance(10ms);
    // pump leaves the clock alone, so nothing moves on while the reply is held.
    pump([&] { return service.requestCount() == 1; });
    EXPECT_EQ(text("PreparingTitle"), QStringLiteral("Preparing expected RFID list..."));
    EXPECT_EQ(text("PreparingHint"), QStringLiteral("Waiting for /api/scans/get-rfids success before scanning."));
    ui->screenshot(QStringLiteral("audit_scan_preparing"));
    gate->release();
    pump([&] { return loader()->state().loaded; });
    drain();

    // Countdown 3, 2, 1, then the reader gets the start frame.
    for (const char* value : {"3", "2", "1"}) {
        // Each countdown value is checked before its one-second step. The start frame must not be
        // sent until the third step has passed.
        EXPECT_EQ(text("CountdownText"), QStringLiteral("Scanning start in %1 seconds").arg(value));
        if (QLatin1String(value) == QLatin1String("3")) ui->screenshot(QStringLiteral("audit_scan_countdown"));
        EXPECT_EQ(framesWith(kStart), 0);
        step(1s);
    }
    // The extra 10 ms lets the start write complete, after which the scanning view shows.
    step(10ms);
    EXPECT_EQ(viewName(), QStringLiteral("ScanningView"));
    EXPECT_EQ(framesWith(kStart), 1);
    EXPECT_TRUE(reader->inventoryRunning());

    // Tags stream in; title, strip and list follow the state.
    for (int i = 0; i < 5; ++i) {
        step(100ms);
        expectCounts(QStringLiteral("Scanning... (%1)"), QStringLiteral(" Tags scanning..."));
    }
    // All three tags the reader holds are listed. kUnknown is kept beside the two expected codes.
    EXPECT_EQ(scanState().scannedTags.size(), 3u);
    EXPECT_EQ(appBar()->subtitle(), QStringLiteral("RFID device VH88 Reader"));
    ui->screenshot(QStringLiteral("audit_scan_scanning"));

    // Counting stops before the pause shows that the pause itself sends exactly one stop frame.
    const int stopsBefore = framesWith(kStop);
    ui->click(QStringLiteral("PauseScanButton"));
    step(20ms);
    EXPECT_EQ(viewName(), QStringLiteral("PausedView"));
    EXPECT_EQ(framesWith(kStop), stopsBefore + 1);
    EXPECT_FALSE(reader->inventoryRunning());
    expectCounts(QStringLiteral("Scanned list (%1)"), QStringLiteral(" Tags found"));
    EXPECT_EQ(strip()->statusText(), QStringLiteral("Scan stopped"));
    ui->screenshot(QStringLiteral("audit_scan_paused"));

    ui->click(QStringLiteral("ClearButton"));
    step(20ms);
    EXPECT_EQ(viewName(), QStringLiteral("ClearedView"));
    EXPECT_EQ(appBar()->title(), QStringLiteral("Scanned Items (0)"));
    ui->screenshot(QStringLiteral("audit_scan_cleared"));

    // Rescan: scanning at once, no countdown; this time every expected code is read.
    reader->setTags({k01, kUnknown, k02, k03});
    ui->click(QStringLiteral("RescanButton"));
    // The status turns to scanning at the click itself, before the clock moves: there is no
    // countdown.
    EXPECT_EQ(scanState().status, AuditScanStatus::scanning);
    step(10ms);
    EXPECT_EQ(viewName(), QStringLiteral("ScanningView"));
    // Up to ten 100 ms steps. On the match the scan pauses, the reader stops, and the success
    // sound plays once at full volume with no alert.
    for (int i = 0; i < 10 && !matchedDialog(); ++i) step(100ms);
    ASSERT_TRUE(matchedDialog());
    EXPECT_EQ(viewName(), QStringLiteral("PausedView"));
    EXPECT_EQ(scanState().status, AuditScanStatus::paused);
    EXPECT_FALSE(reader->inventoryRunning());
    ASSERT_EQ(env.audioPlayer->plays.size(), 1);
    EXPECT_TRUE(env.audioPlayer->plays[0].filePath.endsWith(QLatin1String("sounds/match_success.wav")));
    EXPECT_EQ(env.audioPlayer->plays[0].volume, 1.0);
    EXPECT_EQ(env.audioPlayer->alerts, 0);
    ui->screenshot(QStringLiteral("audit_scan_matched_dialog"));

    // Further states run nothing again.
    step(1s);
    // A further second of clock brings no second play: the match's effects run once per match.
    EXPECT_EQ(env.audioPlayer->plays.size(), 1);
    ASSERT_EQ(matchedDialog()->actionButtons().size(), 1);
    // The dialog's single action closes it.
    matchedDialog()->actionButtons()[0]->click();
    drain();
    EXPECT_FALSE(matchedDialog());

    // Clear and Rescan: a new scanning view, a new match.
    ui->click(QStringLiteral("ClearButton"));
    step(20ms);
    ui->click(QStringLiteral("RescanButton"));
    step(10ms);
    for (int i = 0; i < 10 && !matchedDialog(); ++i) step(100ms);
    EXPECT_TRUE(matchedDialog());
    // The second full match plays the sound again, two plays in all.
    EXPECT_EQ(env.audioPlayer->plays.size(), 2);
}

TEST_F(AuditScanFlowTest, TheSoundNeitherFailsTheFlowNorHoldsBackTheDialog) {
    reader->setTags({k01, k02, k03});
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int alerts;
    };
    // A failing start must raise one alert and log the failure. The sound that never ends must
    // raise none. In both cases the dialog must appear.
    const Case cases[] = {
        {"failing start", [this] { env.audioPlayer->failure = QStringLiteral("no audio device"); }, 1},
        {"a sound that never ends", [this] { env.audioPlayer->failure.reset(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Alerts and the log are reset per case, so each case counts only its own.
        env.audioPlayer->alerts = 0;
        LogCapture log;
        openScanning();
        for (int i = 0; i < 10 && !matchedDialog(); ++i) step(100ms);
        ASSERT_TRUE(matchedDialog());
        EXPECT_EQ(env.audioPlayer->alerts, c.alerts);
        EXPECT_EQ(log.contains(QStringLiteral("Match beep failed: no audio device")), c.alerts == 1);
        matchedDialog()->actionButtons()[0]->click();
        drain();
        // The page is popped and the clock moved, so the next case opens a fresh page.
        ui->navigator().pop();
        step(20ms);
    }
}

// Leaving the page from the views that hold no tags: "Cancel" during the
// countdown and the close icon when cleared close it at once; the reader gets
// the stop frame and stops its inventory.
TEST_F(AuditScanFlowTest, LeavingThePageStopsTheReader) {
    // Only the unknown tag is read, so no match can pause the scan while the views are reached.
    reader->setTags({kUnknown});
    struct Case {
        const char* name;
        std::function<void()> reach;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"Cancel during the countdown", [this] { open(AuditScanArgs(7)); },
         [this] { ui->click(QStringLiteral("CountdownCancelButton")); }},
        {"close when cleared",
         [this] {
             openScanning();
             ui->click(QStringLiteral("PauseScanButton"));
             step(20ms);
             ui->click(QStringLiteral("ClearButton"));
             step(20ms);
         },
         [this] { ui->click(QStringLiteral("CloseButton")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        ASSERT_TRUE(page());
        // Stops are counted after the view is reached, so the leave itself must add at least one.
        const int stops = framesWith(kStop);
        c.leave();
        step(20ms);
        EXPECT_FALSE(page());
        EXPECT_GT(framesWith(kStop), stops);
        EXPECT_FALSE(reader->inventoryRunning());
    }
}

// Leaving while scanning or paused by the close icon or the back action: with
// no tag read the page closes at once; with tags read a sheet asks first.
// "Cancel" finds the scan as it was (a running scan goes on reading);
// confirming leaves and stops the reader. Without tags there is no question,
// so the answer plays no part there.
TEST_F(AuditScanFlowTest, LeavingWithReadTagsAsksFirst) {
    enum class Way { closeIcon, escape };
    enum class Answer { confirm, cancel };
    const auto leave = [this](Way way) {
        if (way == Way::closeIcon)
            ui->click(QStringLiteral("CloseButton"));
        else
            QTest::keyClick(page()->currentView(), Qt::Key_Escape);
        drain();
    };
    bool shot = false;
    for (const bool paused : {false, true}) {
        for (const bool withTags : {false, true}) {
            for (const Way way : {Way::closeIcon, Way::escape}) {
                for (const Answer answer : {Answer::confirm, Answer::cancel}) {
                    // Without tags no question is asked, so the cancel pass would repeat the
                    // confirm pass and is skipped.
                    if (!withTags && answer == Answer::cancel) continue;
                    SCOPED_TRACE(std::string(paused ? "paused" : "scanning") + (withTags ? ", tags read" : ", no tag") +
                                 (way == Way::closeIcon ? ", close icon" : ", Escape") +
                                 (!withTags                   ? ""
                                  : answer == Answer::confirm ? ", confirmed"
                                                              : ", cancelled"));
                    // With tags, 200 ms of scanning gives two: k01 and kUnknown.
                    reader->setTags(withTags ? QList<QByteArray>{k01, kUnknown} : QList<QByteArray>{});
                    openScanning();
                    step(200ms);
                    if (paused) {
                        ui->click(QStringLiteral("PauseScanButton"));
                        step(20ms);
                    }
                    const QString viewBefore = viewName();
                    // The state is copied so that both the shown sheet and a cancel can be shown
                    // to leave it unchanged.
                    const AuditScanState before = scanState();
                    ASSERT_EQ(before.scannedTags.size(), withTags ? 2u : 0u);
                    const int stops = framesWith(kStop);

                    leave(way);
                    auto* sheet =
                        qobject_cast<ReusableConfirmationSheet*>(ui->findIfAny(QStringLiteral("LeaveScanSheet")));
                    if (!withTags) {
                        EXPECT_FALSE(sheet);
                        step(20ms);
                        EXPECT_FALSE(page());
                        EXPECT_FALSE(reader->inventoryRunning());
                        continue;
                    }
                    ASSERT_TRUE(sheet);
                    ASSERT_TRUE(page());
                    EXPECT_EQ(text(QStringLiteral("ConfirmationTitle")), QStringLiteral("Leave the scan?"));
                    EXPECT_EQ(text(QStringLiteral("ConfirmationMessage")),
                              QStringLiteral("The tags read so far will be lost."));
                    EXPECT_EQ(scanState(), before);
                    // While the sheet asks, a running scan keeps the reader's inventory running.
                    EXPECT_EQ(reader->inventoryRunning(), !paused);
                    if (!shot) {
                        ui->screenshot(QStringLiteral("audit_scan_leave_sheet"));
                        shot = true;
                    }

                    if (answer == Answer::confirm) {
                        sheet->confirmButton()->click();
                        step(20ms);
                        EXPECT_FALSE(page());
                        EXPECT_EQ(ui->currentPage()->objectName(), QStringLiteral("PageBelow"));
                        EXPECT_FALSE(reader->inventoryRunning());
                        // Only a running scan must send a stop on leaving. A paused one sent its
                        // stop at the pause.
                        if (!paused) {
                            EXPECT_GT(framesWith(kStop), stops);
                        }
                        continue;
                    }
                    sheet->cancelButton()->click();
                    step(20ms);
                    EXPECT_FALSE(ui->findIfAny(QStringLiteral("LeaveScanSheet")));
                    ASSERT_TRUE(page());
                    EXPECT_EQ(viewName(), viewBefore);
                    EXPECT_EQ(scanState(), before);
                    // Cancel sends no stop frame.
                    EXPECT_EQ(framesWith(kStop), stops);
                    // A running scan goes on reading; a paused one stays paused.
                    reader->setTags({k02});
                    step(200ms);
                    EXPECT_EQ(scanState().scannedTags.size(), paused ? 2u : 3u);
                    EXPECT_EQ(reader->inventoryRunning(), !paused);
                    // The page is popped directly to close it, so the next combination opens
                    // afresh.
                    ui->navigator().pop();
                    step(20ms);
                }
            }
        }
    }
}

TEST_F(AuditScanFlowTest, AStartTheReaderRefusesIsShownInThePausedView) {
    open(AuditScanArgs(7));
    // Writes fail only after the page is open, so loading and the countdown run normally, and only
    // the start write is refused.
    reader->setWriteFails(true);
    step(3s);
    step(10ms);
    EXPECT_EQ(viewName(), QStringLiteral("PausedView"));
    // The refusal appears in the paused view's strip, with the link's error text after the colon.
    EXPECT_EQ(strip()->statusText(), QStringLiteral("Scan could not start: Write failed"));
    ui->screenshot(QStringLiteral("audit_scan_start_failed"));
}

TEST_F(AuditScanFlowTest, WithoutAReaderTheScanningViewShowsNoTags) {
    // The reader is disconnected before the page opens, so scanning starts with no device.
    link->disconnectDevice();
    drain();
    openScanning();
    EXPECT_EQ(appBar()->title(), QStringLiteral("Scanning... (0)"));
    EXPECT_EQ(appBar()->subtitle(), QStringLiteral("No RFID device connected"));
    // The subtitle follows the link while shown.
    connectNow();
    // 10 ms after reconnecting, the shown subtitle names the device again. The tag count is
    // checked to still be zero.
    step(10ms);
    EXPECT_EQ(appBar()->subtitle(), QStringLiteral("RFID device VH88 Reader"));
    EXPECT_EQ(scanState().scannedTags.size(), 0u);
}

}  // namespace
}  // namespace stocura::testing
