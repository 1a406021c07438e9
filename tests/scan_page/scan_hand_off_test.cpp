// "Match" in the paused view: the scan is posted and its results opened.
#include <gtest/gtest.h>

#include "async/detached.h"
#include "audit_scan_fixture.h"
#include "core/demo/demo_mode_notifier.h"
#include "core/routes/app_router.h"
#include "features/audit/ui/pages/scan/scan_match.h"
#include "features/audit/ui/widgets/scan/blocking_spinner_route.h"
#include "features/audit/ui/widgets/scan/scanning_view.h"

namespace stocura::testing {
namespace {

QByteArray handOffEpc(const char* hex) { return QByteArray::fromHex(hex); }

class ScanHandOffTest : public AuditScanPageTest {
protected:
    ScanHandOffTest() { connectReader(); }

    // The paused view with the tags the reader had.
    void pausedWith(const QList<QByteArray>& tags) {
        reader->setTags(tags);
        openScanning(AuditScanArgs(7, {1, 2}, {3}, QStringLiteral("shelf")));
        step(300ms);
        ui->click(QStringLiteral("PauseScanButton"));
        step(20ms);
        ASSERT_EQ(viewName(), QStringLiteral("PausedView"));
    }
    QStringList stateCodes() {
        QStringList out;
        for (const auto& t : scanState().scannedTags) out << t.rfid;
        return out;
    }
    bool spinnerShown() const {
        const auto top = ui->navigator().topRoute();
        return top && qobject_cast<BlockingSpinnerRoute*>(top->widget);
    }
    // Presses "Match" and waits for the request to be answered and handled.
    void pressMatch() {
        const int before = service.requestCount();
        ui->click(QStringLiteral("MatchButton"));
        pump([&] { return service.requestCount() > before && !spinnerShown(); });
        drain();
    }
};

TEST_F(ScanHandOffTest, MatchWithoutTagsOnlySaysSo) {
    pausedWith({});
    service.clearRequests();
    ui->click(QStringLiteral("MatchButton"));
    drain();
    EXPECT_EQ(toasts(), QStringList({"No RFID tags scanned"}));
    EXPECT_FALSE(spinnerShown());
    QThread::msleep(20);
    drain();
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(ScanHandOffTest, FailedCreationsKeepThePausedViewAndSayWhy) {
    pausedWith({handOffEpc("E28069150000401234567801"), handOffEpc("0102")});
    struct Case {
        const char* name;
        ScriptedReply reply;
        QString toast;
    };
    const Case cases[] = {
        {"not successful, with a message",
         TestService::json(
             200,
             R"({"response": {"status": "error", "message": "Stock taking closed"}, "data": {"id": 1, "code": "S1"}})"),
         "Stock taking closed"},
        {"not successful, without a message",
         TestService::json(200, R"({"response": {"status": "error", "message": ""}, "data": {"id": 1, "code": "S1"}})"),
         "Failed to create scan"},
        {"request failed: the stored error", TestService::json(422, R"({"message": "Invalid stock taking"})"),
         "Invalid stock taking"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("POST", "/api/scans", c.reply);
        pressMatch();
        EXPECT_TRUE(toasts().contains(c.toast)) << toasts().join('|').toStdString();
        EXPECT_EQ(viewName(), QStringLiteral("PausedView"));
        EXPECT_EQ(ui->pageNames(), QStringList({"PageBelow", "AuditScanPage"}));
        advance(3s);  // the toast goes
        drain();
    }
    // Transport failure: nobody listens any more.
    service.stop();
    ui->click(QStringLiteral("MatchButton"));
    pump([&] { return !spinnerShown(); });
    drain();
    EXPECT_TRUE(toasts().contains(QStringLiteral("No internet connection. Please check your network settings.")))
        << toasts().join('|').toStdString();
    EXPECT_EQ(viewName(), QStringLiteral("PausedView"));
}

TEST_F(ScanHandOffTest, SuccessOpensTheResultsAboveThePausedScan) {
    pausedWith({handOffEpc("E28069150000401234567801"), handOffEpc("0102"), handOffEpc("AAAA")});
    auto gate = std::make_shared<ReplyGate>();
    service.on(
        "POST", "/api/scans",
        TestService::json(
            200, R"({"response": {"status": "success", "message": "Created"}, "data": {"id": 42, "code": "SC-42"}})")
            .heldBy(gate));
    service.clearRequests();
    ui->click(QStringLiteral("MatchButton"));
    pump([&] { return service.requestCount() == 1; });
    // The spinner refuses the back action and a tap outside.
    ASSERT_TRUE(spinnerShown());
    ui->key(Qt::Key_Escape);
    drain();
    EXPECT_TRUE(spinnerShown());
    gate->release();
    pump([&] { return !spinnerShown(); });
    drain();

    // Every code in tag order, unknown ones included.
    const json::Json body = service.requests().at(0).jsonBody();
    QStringList posted;
    for (const auto& code : body.at("rfids")) posted << QString::fromStdString(code.get<std::string>());
    EXPECT_EQ(posted, stateCodes());
    EXPECT_EQ(posted.size(), 3);
    EXPECT_EQ(body.at("stock_taking_id"), 7);
    EXPECT_EQ(body.at("keyword"), "shelf");

    EXPECT_TRUE(toasts().contains(QStringLiteral("Scan created successfully: SC-42")));
    EXPECT_FALSE(env.container().read(demoModeProvider)->state());
    const auto routes = ui->navigator().routes();
    ASSERT_EQ(routes.size(), 3u);
    ASSERT_TRUE(routes[2].settings);
    EXPECT_EQ(routes[2].settings->name, QString::fromLatin1(Routes::kMatchItems));
    const QVariantMap map = routes[2].settings->arguments.toMap();
    EXPECT_EQ(map.keys(), QStringList({"groupIds", "keyword", "locationIds", "scanId", "stockTakingId"}));
    EXPECT_EQ(map.value("scanId").toInt(), 42);
    EXPECT_EQ(map.value("stockTakingId").toInt(), 7);
    EXPECT_EQ(routes[1].widget->property("pageName").toString(), QStringLiteral("AuditScanPage"));
    EXPECT_EQ(scanState().status, AuditScanStatus::paused);
}

// A scan id above the range of int reaches the results route whole.
TEST_F(ScanHandOffTest, AWideScanIdReachesTheResultsWhole) {
    pausedWith({handOffEpc("0102")});
    for (const std::int64_t id : {(std::int64_t(1) << 31) + 5, std::int64_t(1) << 40}) {
        SCOPED_TRACE(id);
        service.on("POST", "/api/scans",
                   TestService::envelope(R"({"id": )" + std::to_string(id) + R"(, "code": "SC-W"})"));
        service.clearRequests();
        pressMatch();
        const auto routes = ui->navigator().routes();
        ASSERT_EQ(routes.size(), 3u);
        ASSERT_TRUE(routes[2].settings);
        const QVariantMap map = routes[2].settings->arguments.toMap();
        EXPECT_EQ(map.value("scanId").toLongLong(), id);
        EXPECT_EQ(MatchItemsArgs::fromMap(map).scanId, id);
        ui->navigator().pop();
        drain();
    }
}

// The spinner is closed by its own handle: a route pushed above it while the
// request runs stays.
TEST_F(ScanHandOffTest, TheSpinnerIsClosedByItsHandleNotByPoppingTheTop) {
    pausedWith({handOffEpc("0102")});
    auto gate = std::make_shared<ReplyGate>();
    service.on(
        "POST", "/api/scans",
        TestService::json(200, R"({"response": {"status": "error", "message": "No"}, "data": {"id": 1, "code": "S"}})")
            .heldBy(gate));
    ui->click(QStringLiteral("MatchButton"));
    pump([&] { return spinnerShown(); });
    auto* above = new QWidget();
    (void)ui->navigator().push(above);
    drain();
    gate->release();
    pump([&] { return ui->navigator().depth() == 3; });
    drain();
    EXPECT_EQ(ui->navigator().currentPage(), above);
}

}  // namespace
}  // namespace stocura::testing

namespace stocura::testing {
namespace {

// No operation sets the demo flag; a test does, to run the demo branch of the
// match flow as written: the hand-off runs only if the scanning view is still
// shown 700 ms after the sound, which the pause has made impossible on the
// page. Driven here with a view the test keeps or drops.
class DemoOn : public DemoModeNotifier {
public:
    DemoOn() { setState(true); }
};

TEST_F(AuditScanPageTest, TheDemoHandOffRunsOnlyWhileTheScanningViewIsShown) {
    env.container().overrideWith(demoModeProvider, [](ProviderContainer&) -> std::shared_ptr<DemoModeNotifier> {
        return std::make_shared<DemoOn>();
    });
    const auto scan = env.container().read(auditScanProvider);  // the simulation engine, kept alive
    for (const bool viewStays : {false, true}) {
        SCOPED_TRACE(viewStays ? "view still shown" : "view gone");
        auto* view = new QWidget();
        ui->show(view);
        QPointer<QWidget> handle = view;
        if (!viewStays) {
            ui->navigator().pop();
            drain();
        }
        runDetached(handleMatchedFlow(env.container(), handle, AuditScanArgs(7)));
        EXPECT_EQ(scan->state().status, AuditScanStatus::paused);
        EXPECT_EQ(env.audioPlayer->plays.size(), viewStays ? 2 : 1);
        advance(700ms);
        drain();
        // The hand-off with the simulation's tags (none) says so.
        EXPECT_EQ(toasts().contains(QStringLiteral("No RFID tags scanned")), viewStays);
        advance(3s);
        drain();
    }
}

}  // namespace
}  // namespace stocura::testing
