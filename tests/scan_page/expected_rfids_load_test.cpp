// The countdown view's load of the expected codes over the test service, on
// the manual clock: retried every second until the service has them.
#include <gtest/gtest.h>

#include "audit_scan_fixture.h"

namespace stocura::testing {
namespace {

TEST_F(AuditScanPageTest, ExpectedCodesAreLoadedOrRetriedEverySecond) {
    // The five mixed entries include a number and a null, but the engine is expected to receive
    // only E28001 then ABCD, so this reply pins how the load turns such a list into codes.
    const ScriptedReply success = TestService::json(200, rfidsReply(R"(["e2-80:01", 17, "ABCD", null, "E28001"])"));
    // The status is error while data still holds a code, so the codes must be ignored and a retry
    // armed, because the status alone decides.
    const ScriptedReply statusError =
        TestService::json(200, R"({"response": {"status": "error", "message": "not yet"}, "data": {"rfids": ["AA"]}})");
    struct Case {
        const char* name;
        // Replies before the last are queued and each is used once, in order; the last is the
        // standing answer once the queue is empty.
        std::vector<ScriptedReply> replies;  // the last one answers every later request
        // A request count of {1, 1, 1} means the load succeeded at once and was never retried; {1,
        // 2, 3} means one new request for each second of clock.
        std::vector<int> requestsAfter;      // after 0, 1 and 2 s of clock
        QStringList codes;                   // what the engine was given
        // The expected texts fit a countdown from 3 that starts when the load succeeds: loaded at
        // 0 s, it reads 1 two seconds later; loaded at 2 s, it still reads 3.
        QString shown;                       // the countdown view's main text
    };
    // "data a list" and "rfids an object" still count as a success with no retry and the countdown
    // shown, but they give the engine no codes.
    const Case cases[] = {
        {"success with texts and numbers", {success}, {1, 1, 1}, {"E28001", "ABCD"}, "Scanning start in 1 seconds"},
        {"status error", {statusError}, {1, 2, 3}, {}, "Preparing expected RFID list..."},
        {"no response",
         {TestService::json(200, R"({"data": {"rfids": ["AA"]}})")},
         {1, 2, 3},
         {},
         "Preparing expected RFID list..."},
        {"status 500",
         {TestService::json(500, R"({"message": "down"})")},
         {1, 2, 3},
         {},
         "Preparing expected RFID list..."},
        {"body not an object",
         {TestService::json(200, R"(["success"])")},
         {1, 2, 3},
         {},
         "Preparing expected RFID list..."},
        {"data a list",
         {TestService::json(200, R"({"response": {"status": "success"}, "data": ["AA"]})")},
         {1, 1, 1},
         {},
         "Scanning start in 1 seconds"},
        {"rfids an object",
         {TestService::json(200, rfidsReply(R"({"a": "AA"})"))},
         {1, 1, 1},
         {},
         "Scanning start in 1 seconds"},
        {"two failures then success",
         {statusError, TestService::json(503, "{}"), success},
         {1, 2, 3},
         {"E28001", "ABCD"},
         "Scanning start in 3 seconds"},
    };
    // The same fixture runs every case, so each case clears the recorded requests and ends by
    // leaving the page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        // All but the last reply are enqueued as one-shot answers; the last is set at the end as
        // the answer for every later request.
        for (std::size_t i = 0; i + 1 < c.replies.size(); ++i)
            service.enqueue("GET", "/api/scans/get-rfids", c.replies[i]);
        service.on("GET", "/api/scans/get-rfids", c.replies.back());

        open(AuditScanArgs(7));
        // A count of 1 right after opening shows the first load is asked for at once, before any
        // clock tick.
        std::vector<int> seen = {service.requestCount()};
        for (int second = 1; second <= 2; ++second) {
            advance(1s);
            // Advancing the clock only fires the retry; pumping until the loader is idle lets that
            // request finish before it is counted.
            pump([&] { return loaderIdle(); });
            seen.push_back(service.requestCount());
        }
        drain();
        EXPECT_EQ(seen, c.requestsAfter);
        EXPECT_EQ(scanState().expectedRfids, c.codes);
        EXPECT_EQ(viewName(), QStringLiteral("CountdownView"));
        // The countdown text exists only once the codes have loaded, so one expected string is
        // checked against whichever label the view shows.
        EXPECT_TRUE(ui->findIfAny(QStringLiteral("CountdownText")) ? text("CountdownText") == c.shown
                                                                   : text("PreparingTitle") == c.shown)
            << c.shown.toStdString();

        // Leaving ends the retries: nothing is asked any more.
        ui->navigator().pop();
        drain();
        // This count is taken after leaving, so any rise during the next 3 s would come from a
        // retry timer that outlived the page.
        const int asked = service.requestCount();
        advance(3s);
        drain();
        EXPECT_EQ(service.requestCount(), asked);
    }
}

TEST_F(AuditScanPageTest, TheQueryCarriesEveryIdAndTheTrimmedKeyword) {
    struct Case {
        const char* name;
        AuditScanArgs args;
        std::vector<std::pair<QString, QString>> query;
    };
    // The keyword is trimmed but its &, # and ü reach the value unchanged; a blank keyword and
    // empty id lists add no parameter; ids repeat the bracketed key in list order.
    const Case cases[] = {
        {"all filters",
         AuditScanArgs(7, {1, 2}, {3}, QStringLiteral("  a&b #ü  ")),
         {{"stock_taking_id", "7"},
          {"group_ids[]", "1"},
          {"group_ids[]", "2"},
          {"location_ids[]", "3"},
          {"keyword", "a&b #ü"}}},
        {"blank keyword", AuditScanArgs(8, {}, {}, QStringLiteral("   ")), {{"stock_taking_id", "8"}}},
        {"id alone", AuditScanArgs(9), {{"stock_taking_id", "9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        open(c.args);
        // Exactly one request at open means the query is sent with the first load and not rebuilt.
        ASSERT_EQ(service.requestCount(), 1);
        EXPECT_EQ(service.requests().at(0).path, QStringLiteral("/api/scans/get-rfids"));
        EXPECT_EQ(service.requests().at(0).query, c.query);
        // The page is left and drained so the next case opens a fresh one.
        ui->navigator().pop();
        drain();
    }
}

// A reply that arrives after the page has gone starts nothing: no engine is
// made again and no retry is armed.
TEST_F(AuditScanPageTest, AReplyAfterLeavingTouchesNothing) {
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing reply" : "good reply");
        service.clearRequests();
        // The gate holds the scripted reply until it is released, so the page can be left while
        // its request is still open.
        auto gate = std::make_shared<ReplyGate>();
        service.on(
            "GET", "/api/scans/get-rfids",
            (failing ? TestService::json(500, "{}") : TestService::json(200, rfidsReply(R"(["AA"])"))).heldBy(gate));
        ui->pushNamed(QStringLiteral("/audit_scan"), QVariant::fromValue(AuditScanArgs(7)));
        pump([&] { return service.requestCount() == 1; });
        ui->navigator().pop();
        drain();
        // Timers pending after leaving are the baseline: a reply handled as a failure would add a
        // retry timer.
        const auto pending = env.clock().pendingCount();
        gate->release();
        // The released reply needs real time to arrive before the drain, because the manual clock
        // does not move it.
        QThread::msleep(50);
        drain();
        EXPECT_EQ(env.clock().pendingCount(), pending);
        // Two seconds cover a one-second retry, so a count still at 1 shows no retry was armed.
        advance(2s);
        drain();
        EXPECT_EQ(service.requestCount(), 1);
    }
}

}  // namespace
}  // namespace stocura::testing
