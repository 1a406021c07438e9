#pragma once

// The scan page as the application shows it: the HTTPS test service answers
// get-rfids and "/api/scans", the simulated reader sits behind the real link
// on the manual clock, the audio double plays the sounds.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QThread>

#include <functional>
#include <memory>

#include "core/routes/navigator.h"
#include "core/widget/toast_overlay.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/provider/scan/expected_rfids_loader.h"
#include "features/audit/provider/scan/reader_frame_writer.h"
#include "features/audit/ui/pages/scan/audit_scan_page.h"
#include "features/audit/ui/widgets/scan/countdown_view.h"
#include "features/audit/ui/widgets/scan/custom_app_bar.h"
#include "features/audit/ui/widgets/scan/scan_state_follower.h"
#include "reader/reader_link_fixture.h"
#include "support/qt_printers.h"
#include "support/test_service/test_service.h"
#include "support/ui/page_harness.h"

namespace stocura::testing {

// Declared first so the service outlives the client that talks to it.
struct ServiceFirst {
    TestService service;
};

inline std::string rfidsReply(const std::string& rfidsJson) {
    return R"({"response": {"status": "success", "message": "OK"}, "data": {"rfids": )" + rfidsJson + "}}";
}

class AuditScanPageTest : public ServiceFirst, public ReaderLinkTest {
protected:
    AuditScanPageTest() {
        service.installInto(env.container());
        service.on("GET", "/api/scans/get-rfids", TestService::json(200, rfidsReply("[]")));
        // The page the scan page opens over (the stock list in the application).
        auto* below = new QWidget();
        below->setObjectName(QStringLiteral("PageBelow"));
        ui->show(below);
    }
    ~AuditScanPageTest() override {
        ui.reset();
        PageHarness::drain();
    }

    // Runs the event loop (replies, queued view changes) until `done`, without
    // moving the manual clock.
    bool pump(const std::function<bool()>& done, int limitMs = 10000) {
        for (int waited = 0; waited < limitMs; ++waited) {
            QCoreApplication::processEvents();
            if (done()) return true;
            QThread::msleep(1);
        }
        ADD_FAILURE() << "condition not reached";
        return false;
    }
    void drain() { PageHarness::drain(); }

    // Moves the clock, then lets the shown view draw its frame (at once: the
    // reader goes on sending while the clock moves to the frame's time).
    void step(Millis by) {
        advance(by);
        drain();
        if (page() && page()->currentView())
            if (auto* follower = page()->currentView()->findChild<ScanStateFollower*>()) follower->flush();
        drain();
    }

    AuditScanPage* page() const { return qobject_cast<AuditScanPage*>(ui->currentPage()); }
    template <class V>
    V* view() const {
        return page() ? qobject_cast<V*>(page()->currentView()) : nullptr;
    }
    QString viewName() const {
        return page() && page()->currentView() ? page()->currentView()->objectName() : QString();
    }
    ExpectedRfidsLoader* loader() const {
        auto* countdown = view<CountdownView>();
        return countdown ? &countdown->loader() : nullptr;
    }
    bool loaderIdle() const { return !loader() || !loader()->state().loading; }

    // Opens the page; waits for the first get-rfids reply to be handled.
    void open(const AuditScanArgs& args) {
        const int before = service.requestCount();
        ui->pushNamed(QStringLiteral("/audit_scan"), QVariant::fromValue(args));
        drain();
        advance(10ms);  // a stop frame to a connected reader is confirmed
        pump([&] { return service.requestCount() > before && loaderIdle(); });
    }
    // Opens the page and runs it into scanning.
    void openScanning(const AuditScanArgs& args = AuditScanArgs(7)) {
        open(args);
        EXPECT_TRUE(loader() && loader()->state().loaded);
        step(3s);
        step(10ms);  // the start write is confirmed
        EXPECT_EQ(viewName(), QStringLiteral("ScanningView"));
    }

    const AuditScanState& scanState() { return env.container().read(auditScanProvider)->state(); }
    QString text(const QString& objectName) const {
        auto* label = ui->find<QLabel>(objectName);
        return label ? label->text() : QString();
    }
    CustomAppBar* appBar() const { return ui->find<CustomAppBar>(QStringLiteral("CustomAppBar")); }
    int framesWith(const QByteArray& frame) const { return int(reader->receivedFrames().count(frame)); }

    QStringList toasts() const {
        QStringList out;
        if (auto* overlay = ToastOverlay::global())
            for (auto* label : overlay->findChildren<QLabel*>(QStringLiteral("Toast"))) out << label->text();
        return out;
    }

    // Connected, and the link's initial settings done.
    void connectReader() {
        connectNow();
        advance(1s);
    }

    std::unique_ptr<PageHarness> ui = std::make_unique<PageHarness>();
    const QByteArray kStart = reader_frames::inventoryStartFrame();
    const QByteArray kStop = reader_frames::inventoryStopFrame();
};

}  // namespace stocura::testing
