// The import and list holders over real HTTPS, and the day grouping of the
// list sheet with a fixed now and zone.
#include <QFile>
#include <QTemporaryDir>

#include "core/session/user_scope.h"
#include "features/audit/provider/stock_taking/day_groups.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "http/http_test_support.h"
#include "stock_taking_replies.h"

namespace stocura::testing {
namespace {

using namespace stock_taking;
using namespace stock_taking_replies;

// importer() returns the shared import holder from the container. Each call to csv() rewrites a
// one-column, one-row CSV in a temporary directory that lives as long as the fixture.
class StockTakingHoldersOverService : public HttpFixture {
protected:
    std::shared_ptr<StockTakingNotifier> importer() { return env.container().read(stockTakingProvider); }
    QString csv() {
        const QString path = dir.filePath(QStringLiteral("s.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("EPC\n1\n");
        return path;
    }
    QTemporaryDir dir;
};

// The state stores the failure as an exception pointer. Rethrowing it recovers an ApiException's
// message. Any other type yields a marker text, so the comparing assertion fails and shows it.
QString errorText(const StockTakingState& s) {
    try {
        std::rethrow_exception(s.error());
    } catch (const ApiException& e) {
        return e.message();
    } catch (...) {
        return QStringLiteral("not an ApiException");
    }
}

TEST_F(StockTakingHoldersOverService, ImportsGoLoadingThenDataOrError) {
    const auto holder = importer();
    // Before any import the state holds a value, and that value is no import.
    EXPECT_TRUE(holder->state().hasValue());
    EXPECT_EQ(holder->state().value(), std::nullopt);
    std::vector<StockTakingState> seen;
    const auto sub = holder->listen([&](const auto&, const StockTakingState& s) { seen.push_back(s); });

    service.enqueue("POST", "/api/stock-takings", TestService::json(200, envelope(importData(3))));
    // A successful import publishes loading, then the same data that the task returned.
    const StockTakingData data = runTask(holder->syncFromFile(csv()));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isLoading());
    EXPECT_EQ(seen[1].value(), data);

    // An unreadable reply reaches the caller as ApiException with the reader's text.
    service.enqueue("POST", "/api/stock-takings", TestService::json(200, envelope(R"({"headers": [], "code": 5})")));
    // The reply reader's message, which names the path "$.data.code", is kept as the holder's
    // error.
    const auto failure = failureOf(holder->syncFromFile(csv()));
    EXPECT_THROW(std::rethrow_exception(failure), ApiException);
    EXPECT_NE(errorText(holder->state()).indexOf("$.data.code"), -1);

    service.enqueue("POST", "/api/stock-takings",
                    TestService::json(422, R"({"response": {"status": "error", "message": "Sheet not published"}})"));
    // A 422 reply rethrows to the caller and stores its response message. The link is sent as
    // "google_sheet_link" in the JSON body.
    EXPECT_THROW(runTask(holder->syncFromGoogleSheet(QStringLiteral("https://x"))), ApiException);
    EXPECT_EQ(errorText(holder->state()), "Sheet not published");
    EXPECT_EQ(service.requests().back().jsonBody()["google_sheet_link"], "https://x");

    // Sign-out: back to nothing, and an import that was under way changes nothing.
    auto gate = std::make_shared<ReplyGate>();
    // The gate holds back the reply to the fourth POST. Waiting for four requests makes sure that
    // import is under way before the reset.
    service.enqueue("POST", "/api/stock-takings", TestService::json(200, envelope(importData(4))).heldBy(gate));
    auto late = holder->syncFromGoogleSheet(QStringLiteral("https://y"));
    ASSERT_TRUE(service.waitForRequests(4));
    env.container().read(userScopeProvider)->resetAll();
    gate->release();
    // The late import still returns its data (id 4) to its caller, but the holder stays at no
    // import after the reset.
    EXPECT_EQ(runTask(std::move(late)).stockTakingId, 4);
    EXPECT_TRUE(holder->state().hasValue());
    EXPECT_EQ(holder->state().value(), std::nullopt);
    EXPECT_TRUE(runTask(validateGoogleSheetLink(QStringLiteral("not a link at all"))));
}

TEST_F(StockTakingHoldersOverService, ListLoadsOnCreationAndDeletes) {
    service.on("GET", "/api/stock-takings",
               TestService::json(200, envelope("[" + summary(1, "A") + "," + summary(2, "B") + "]")));
    // The first read creates the list holder, which starts loading at once.
    auto list = env.container().read(stockTakingListNotifierProvider);
    EXPECT_TRUE(list->state().isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->state().isLoading(); }));
    EXPECT_EQ(list->listOrEmpty().size(), 2u);

    service.on("DELETE", "/api/stock-takings/1", TestService::text(204, ""));
    // With true, a GET of the list follows the DELETE before the task completes.
    runTask(list->deleteStockTaking(1, true));
    EXPECT_EQ(service.requests().back().method, "GET");  // reloaded before completing
    EXPECT_TRUE(list->state().hasValue());
    runTask(list->deleteStockTaking(1, false));
    EXPECT_TRUE(list->listOrEmpty().empty());
    EXPECT_TRUE(list->state().hasValue());

    service.on("DELETE", "/api/stock-takings/2",
               TestService::json(500, R"({"response": {"status": "error", "message": "Locked"}})"));
    // A failed delete throws to the caller and also leaves the list state in error.
    EXPECT_THROW(runTask(list->deleteStockTaking(2, true)), ApiException);
    EXPECT_TRUE(list->state().hasError());

    // Disposed with its last user: the next read loads again.
    const int before = service.requestCount();
    // Dropping the last reference disposes the holder. The next read creates a new one, which
    // sends one more GET.
    list.reset();
    list = env.container().read(stockTakingListNotifierProvider);
    ASSERT_TRUE(service.waitForRequests(before + 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->state().isLoading(); }));
    EXPECT_TRUE(list->state().hasValue());
}

// Builds a summary with the given id, the code "C<id>" and the raw createdAt text.
StockTakingSummary at(int id, const char* createdAt) {
    StockTakingSummary s;
    s.id = id;
    s.code = QStringLiteral("C%1").arg(id);
    s.createdAt = QString::fromLatin1(createdAt);
    return s;
}

// Reduces the groups to labels and ids, so a whole grouping compares in one expectation.
std::vector<std::pair<QString, std::vector<int>>> shape(const std::vector<DayGroup>& groups) {
    std::vector<std::pair<QString, std::vector<int>>> out;
    for (const auto& g : groups) {
        std::vector<int> ids;
        for (const auto& s : g.summaries) ids.push_back(s.id);
        out.emplace_back(g.label, ids);
    }
    return out;
}

// Now is 12 Mar 09:00 in Yangon. Texts without a zone are read as local times. A zoned text counts
// by its UTC date, so id 9 (01:00 at +08:00, i.e. 17:00 UTC on the 11th) lands in Yesterday.
// Within a group, the input order is kept. Impossible or unreadable dates (30 Feb, "not a date")
// go to Unknown, which comes last.
TEST(DayGroups, TodayYesterdayDatesLaterFirstThenUnknown) {
    const QTimeZone yangon("Asia/Yangon");  // UTC+6:30
    const QDateTime now(QDate(2024, 3, 12), QTime(9, 0), yangon);
    const std::vector<StockTakingSummary> list{
        at(1, "2024-03-12T08:00:00"), at(2, "2024-03-03 10:00:00"),        at(3, "not a date"),
        at(4, "2024-03-12"),          at(5, "2024-03-11T23:59:59.123456"), at(6, "2024-03-10T12:00:00.5"),
        at(7, "2024-03-03"),          at(8, "2024-03-11T20:00:00Z"),       at(9, "2024-03-12T01:00:00+08:00"),
        at(10, "2024-02-30"),
    };
    const std::vector<std::pair<QString, std::vector<int>>> expected{
        {"Today", {1, 4}},
        // 20:00 UTC is already the 12th in Yangon, but a zoned text goes by its UTC date.
        {"Yesterday", {5, 8, 9}},
        {"10 Mar, 2024", {6}},
        {"3 Mar, 2024", {2, 7}},
        {"Unknown", {3, 10}},
    };
    EXPECT_EQ(shape(groupSummariesByDay(list, now, yangon)), expected);
    // An empty list gives no groups at all, not even an Unknown section.
    EXPECT_TRUE(groupSummariesByDay({}, now, yangon).empty());
}

TEST(DayGroups, YesterdayIsTwentyFourHoursBeforeTodaysMidnight) {
    // The day after the spring change in Berlin: 24 h before midnight of
    // 1 Apr 2024 is 23:00 on 30 Mar, which is no local midnight.
    const QTimeZone berlin("Europe/Berlin");
    // After the spring change, the 31 Mar entry falls outside the yesterday window and gets a date
    // label. The 00:30 entry on 1 Apr is still Today.
    const QDateTime now(QDate(2024, 4, 1), QTime(10, 0), berlin);
    const auto groups = groupSummariesByDay({at(1, "2024-03-31T10:00:00"), at(2, "2024-04-01T00:30:00")}, now, berlin);
    const std::vector<std::pair<QString, std::vector<int>>> expected{{"Today", {2}}, {"31 Mar, 2024", {1}}};
    EXPECT_EQ(shape(groups), expected);
    // An ordinary day has a yesterday.
    const QDateTime later(QDate(2024, 4, 2), QTime(10, 0), berlin);
    // A day later, with no clock change in between, 1 Apr is labelled Yesterday.
    EXPECT_EQ(groupSummariesByDay({at(1, "2024-04-01")}, later, berlin).at(0).label, "Yesterday");
}

// Date-only texts and texts with a space separator, offsets with and without a colon, and up to
// nine fractional digits all parse. An offset can move the date across midnight: 23:30 at -02:00
// gives 4 Mar. Month 13, hour 25, slash dates and blank text give no date.
TEST(DayGroups, CreatedAtTexts) {
    struct Case {
        const char* text;
        QDate date;
    };
    for (const Case& c : std::vector<Case>{
             {"2024-03-03", QDate(2024, 3, 3)},
             {"2024-03-03T23:30:00-02:00", QDate(2024, 3, 4)},
             {"2024-03-03T01:00+0530", QDate(2024, 3, 2)},
             {"2024-03-03 10:00", QDate(2024, 3, 3)},
             {"2024-03-03T10:00:00.123456789Z", QDate(2024, 3, 3)},
             {"2024-13-03", QDate()},
             {"2024-03-03T25:00:00", QDate()},
             {"03/03/2024", QDate()},
             {"", QDate()},
         }) {
        const auto date = createdAtDate(QString::fromLatin1(c.text));
        EXPECT_EQ(date.value_or(QDate()), c.date) << c.text;
    }
}

}  // namespace
}  // namespace stocura::testing
