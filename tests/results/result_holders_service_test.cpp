// The result holders over the shared client and the HTTPS test service:
// paging as the service sees it, failures with real error replies, and late
// replies of a scan the results page has left.
#include "http/http_test_support.h"

#include <QTest>

#include "core/error/app_exception.h"
#include "core/utils/error_extraction.h"
#include "deferred_reply.h"
#include "features/audit/provider/results/scan_result_providers.h"
#include "result_service_replies.h"

using namespace stocura;
using namespace stocura::testing;
using namespace stocura::testing::replies;
using namespace stocura::results;

namespace {

using Lines = std::vector<std::string>;

// A 500 whose message field is what the holders store, or raise, as their error text, as the
// Server exploded checks below show.
const ScriptedReply kServerError = TestService::json(500, R"({"message": "Server exploded"})");

class ResultHoldersOverService : public HttpFixture {
protected:
    // Reads a holder from the fixture's container. The tests rely on repeated reads giving the
    // same holder that ran the earlier loads.
    template <class Holder>
    std::shared_ptr<Holder> holder(const Provider<Holder>& provider) {
        return env.container().read(provider);
    }
    // The combined-list endpoint, asked once per type.
    const QString byType = QStringLiteral("/api/scans/5/by-stocks/stocks");
};

// The first page is asked with per_page=100 and later pages with per_page=10. After page 1,
// hasMore stays on; after page 2, it turns off.
TEST_F(ResultHoldersOverService, ScanDetailsPagesUntilTheLastAndThenAsksNoMore) {
    service.enqueue(
        "GET", "/api/scans/5",
        TestService::json(200, details(5, 1, 2, {item(1, "A"), item(2, "B")}, {header("color", "Colour")})));
    service.enqueue("GET", "/api/scans/5", TestService::json(200, details(5, 2, 2, {item(3, "C")})));
    const auto h = holder(scanDetailsProvider);

    // The first reply fills the items, page, scan id, field titles and the stored response.
    runTask(h->fetchScanDetails(5));
    EXPECT_EQ(itemsOf(h->state().allItems), (Lines{"A:-", "B:-"}));
    EXPECT_EQ(h->state().currentPage, 1);
    EXPECT_TRUE(h->state().hasMore);
    EXPECT_EQ(h->state().scanId, 5);
    EXPECT_EQ(h->state().fieldTitles.titleOf("color"), "Colour");
    ASSERT_TRUE(h->state().response);
    EXPECT_EQ(h->state().response->data.scan.code, "S-5");

    runTask(h->loadMoreItems(5, std::nullopt));
    EXPECT_EQ(itemsOf(h->state().allItems), (Lines{"A:-", "B:-", "C:-"}));
    EXPECT_EQ(h->state().currentPage, 2);
    EXPECT_FALSE(h->state().hasMore);
    EXPECT_EQ(h->state().fieldTitles.titleOf("color"), "Colour");  // the page had no headers

    // Nothing is left to load, so this call must not reach the service; the request list below has
    // only two lines.
    runTask(h->loadMoreItems(5, std::nullopt));
    EXPECT_EQ(requestLines(service),
              (Lines{"GET /api/scans/5?page=1&per_page=100", "GET /api/scans/5?page=2&per_page=10"}));
}

// The filtered load passes the type and a page size of 10 into the query, and a single-page reply
// leaves hasMore off.
TEST_F(ResultHoldersOverService, FilteredItemsSheetAsksTenOfOneType) {
    service.on("GET", "/api/scans/5", TestService::json(200, details(5, 1, 1, {item(1, "A", R"("missing")")})));
    const auto h = holder(filteredScanDetailsProvider);
    runTask(h->fetchScanDetails(5, 10, QStringLiteral("missing")));
    EXPECT_EQ(itemsOf(h->state().allItems), (Lines{"A:missing"}));
    EXPECT_FALSE(h->state().hasMore);
    EXPECT_EQ(requestLines(service), (Lines{"GET /api/scans/5?type=missing&page=1&per_page=10"}));
}

// A failed first load leaves no items, clears isLoading and stores the reply's message; the
// successful load after it clears that error.
TEST_F(ResultHoldersOverService, FailedLoadsStoreTheServiceTextAndAFailedPageKeepsWhatWasLoaded) {
    const auto h = holder(scanDetailsProvider);
    service.enqueue("GET", "/api/scans/5", kServerError);
    runTask(h->fetchScanDetails(5));
    EXPECT_TRUE(h->state().allItems.isEmpty());
    EXPECT_FALSE(h->state().isLoading);
    EXPECT_EQ(h->state().error, "Server exploded");

    service.enqueue("GET", "/api/scans/5", TestService::json(200, details(5, 1, 3, {item(1, "A")})));
    service.enqueue("GET", "/api/scans/5", kServerError);
    service.enqueue("GET", "/api/scans/5", TestService::json(200, details(5, 2, 3, {item(2, "B")})));
    runTask(h->fetchScanDetails(5));
    EXPECT_EQ(h->state().error, std::nullopt);

    // The failing second page keeps what was loaded: items, page number and hasMore stay,
    // isLoadingMore is cleared and the error is set.
    runTask(h->loadMoreItems(5, std::nullopt));
    EXPECT_EQ(itemsOf(h->state().allItems), (Lines{"A:-"}));
    EXPECT_EQ(h->state().currentPage, 1);
    EXPECT_TRUE(h->state().hasMore);
    EXPECT_FALSE(h->state().isLoadingMore);
    EXPECT_EQ(h->state().error, "Server exploded");

    runTask(h->loadMoreItems(5, std::nullopt));  // the same page again
    EXPECT_EQ(itemsOf(h->state().allItems), (Lines{"A:-", "B:-"}));
    // Four requests: two first-page loads, then page 2 twice, because the failed page did not
    // advance currentPage.
    const Lines lines = requestLines(service);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "GET /api/scans/5?page=2&per_page=10");
    EXPECT_EQ(lines[3], "GET /api/scans/5?page=2&per_page=10");
}

// The combined list asks the matched type first, then missing, and lists matched items first. An
// item without a type takes the type it was asked under; under missing, both an empty string and
// null become missing, while an explicit exceed is kept. hasMore follows the missing reply, and
// only the matched reply's headers become field titles.
TEST_F(ResultHoldersOverService, CombinedListPutsMatchedBeforeMissingAndAsksBothForTheNextPage) {
    service.enqueue("GET", byType,
                    TestService::json(
                        200, paged(false, {item(1, "M1"), item(2, "M2", R"("exceed")")}, {header("color", "Colour")})));
    service.enqueue("GET", byType,
                    TestService::json(200, paged(true, {item(3, "X1"), item(4, "X2", R"("")"), item(5, "X3", "null")},
                                                 {header("size", "Size")})));
    service.enqueue("GET", byType, TestService::json(200, paged(false, {item(6, "M4")})));
    service.enqueue("GET", byType, TestService::json(200, paged(false, {item(7, "X4", R"("exceed")")})));
    const auto h = holder(allStocksScanDetailsProvider);

    runTask(h->fetchAllStocksByType(5));
    EXPECT_EQ(itemsOf(h->state().allItems),
              (Lines{"M1:matched", "M2:exceed", "X1:missing", "X2:missing", "X3:missing"}));
    EXPECT_TRUE(h->state().hasMore);  // only "missing" has a further page
    EXPECT_EQ(h->state().currentPage, 1);
    EXPECT_EQ(h->state().fieldTitles.size(), 1u);
    EXPECT_EQ(h->state().fieldTitles.titleOf("color"), "Colour");

    // The next page asks both types again, though matched had no further page, and appends matched
    // before missing; X4 keeps its own exceed type.
    runTask(h->loadMoreAllStocksByType(5));
    EXPECT_EQ(itemsOf(h->state().allItems),
              (Lines{"M1:matched", "M2:exceed", "X1:missing", "X2:missing", "X3:missing", "M4:matched", "X4:exceed"}));
    EXPECT_EQ(h->state().currentPage, 2);
    EXPECT_FALSE(h->state().hasMore);
    EXPECT_EQ(h->state().fieldTitles.titleOf("color"), "Colour");

    // hasMore is off, so this call sends nothing, leaving four requests in all.
    runTask(h->loadMoreAllStocksByType(5));
    EXPECT_EQ(requestLines(service), (Lines{
                                         "GET /api/scans/5/by-stocks/stocks?type=matched&page=1&per_page=100",
                                         "GET /api/scans/5/by-stocks/stocks?type=missing&page=1&per_page=100",
                                         "GET /api/scans/5/by-stocks/stocks?type=matched&page=2&per_page=100",
                                         "GET /api/scans/5/by-stocks/stocks?type=missing&page=2&per_page=100",
                                     }));
}

// None of the matched items already received are kept when the missing request fails; the state
// shows only the error.
TEST_F(ResultHoldersOverService, CombinedListKeepsNothingOfTheFirstReplyWhenTheSecondFails) {
    service.enqueue("GET", byType, TestService::json(200, paged(false, {item(1, "M1")})));
    service.enqueue("GET", byType, kServerError);
    const auto h = holder(allStocksScanDetailsProvider);
    runTask(h->fetchAllStocksByType(5));
    EXPECT_TRUE(h->state().allItems.isEmpty());
    EXPECT_FALSE(h->state().isLoading);
    EXPECT_EQ(h->state().error, "Server exploded");
}

// The location sheet uses per_page=10 and takes hasMore from the reply's paging flag. The first
// page's titles stay when the second has none, and the third call sends nothing.
TEST_F(ResultHoldersOverService, LocationOrGroupSheetPagesByTheMetaFlag) {
    const QString path = QStringLiteral("/api/scans/5/by-locations-and-groups/stocks");
    service.enqueue("GET", path, TestService::json(200, paged(true, {item(1, "A")}, {header("color", "Colour")})));
    service.enqueue("GET", path, TestService::json(200, paged(false, {item(2, "B")})));
    const auto h = holder(filteredScanDetailsProvider);

    // The nullopt argument adds no query key, and 4 becomes location_id=4.
    runTask(h->fetchScanDetailsByFilter(5, std::nullopt, 4));
    EXPECT_TRUE(h->state().hasMore);
    runTask(h->loadMoreByFilter(5, std::nullopt, 4));
    EXPECT_EQ(itemsOf(h->state().allItems), (Lines{"A:-", "B:-"}));
    EXPECT_EQ(h->state().currentPage, 2);
    EXPECT_FALSE(h->state().hasMore);
    EXPECT_EQ(h->state().fieldTitles.titleOf("color"), "Colour");
    runTask(h->loadMoreByFilter(5, std::nullopt, 4));

    EXPECT_EQ(requestLines(service),
              (Lines{"GET /api/scans/5/by-locations-and-groups/stocks?location_id=4&page=1&per_page=10",
                     "GET /api/scans/5/by-locations-and-groups/stocks?location_id=4&page=2&per_page=10"}));
}

// A successful reply without data gives nullopt to the caller, a non-empty error in the state and
// no stored response.
TEST_F(ResultHoldersOverService, ScanCreationWithoutDataGivesNoneAndAnError) {
    service.on("POST", "/api/scans", TestService::json(200, kNoData));
    const auto h = holder(scanProvider);
    const auto result = runTask(h->createScan(7, {1}, {}, std::nullopt, {QStringLiteral("E1")}));
    EXPECT_EQ(result, std::nullopt);
    EXPECT_FALSE(h->state().isLoading);
    EXPECT_TRUE(h->state().error && !h->state().error->isEmpty());
    EXPECT_EQ(h->state().response, std::nullopt);
}

// The failed refetch keeps the summary loaded before and only adds the error, with isLoading
// cleared.
TEST_F(ResultHoldersOverService, SummaryKeepsItsDataWhenARefetchFails) {
    const QString path = QStringLiteral("/api/scans/5/group-summary");
    service.enqueue("GET", path, TestService::envelope(R"([{"name": "Drinks", "matched": 2, "expected": 4}])"));
    service.enqueue("GET", path, kServerError);
    const auto h = holder(groupSummaryProvider);
    runTask(h->fetchGroupSummary(5));
    runTask(h->fetchGroupSummary(5));
    ASSERT_TRUE(h->state().data);
    ASSERT_EQ(h->state().data->size(), 1u);
    EXPECT_EQ(h->state().data->at(0).name, "Drinks");
    EXPECT_EQ(h->state().error, "Server exploded");
    EXPECT_FALSE(h->state().isLoading);
}

// These calls raise their failure to the caller as an AppException with the extracted text, and
// leave the holder's state as it was. The cases run in order and the second stops the service, so
// it must stay last.
TEST_F(ResultHoldersOverService, UnknownCodesAndExportRaiseTheExtractedTextAndLeaveTheStateAlone) {
    service.on("GET", "/api/scans/5/unknown-rfids", kServerError);
    const auto h = holder(scanDetailsProvider);
    const ScanDetailsState before = h->state();
    struct Case {
        const char* label;
        // Returns the exception the call ended with; it is checked to be non-null below.
        std::function<std::exception_ptr()> run;
        QString text;
    };
    const Case cases[] = {
        {"unknown codes with an error reply", [&] { return failureOf(h->fetchUnknownRfids(5)); },
         QStringLiteral("Server exploded")},
        {"export without a service",
         [&] {
             // With the service stopped, the connection fails, and the text is the no-connection
             // message.
             service.stop();
             return failureOf(h->exportScan(5));
         },
         Utils::kNoConnection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::exception_ptr failure = c.run();
        ASSERT_TRUE(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const AppException& e) {
            EXPECT_EQ(e.message(), c.text);
        } catch (...) {
            ADD_FAILURE() << "not an AppException";
        }
    }
    // The state copied before both calls must still match.
    EXPECT_EQ(h->state(), before);
}

// On success the calls return what the service sent: the code list, and the raw export bytes.
TEST_F(ResultHoldersOverService, UnknownCodesAndExportGiveWhatTheServiceSent) {
    service.on("GET", "/api/scans/5/unknown-rfids", TestService::json(200, envelope(R"(["E1", "E9"])")));
    service.on("GET", "/api/scans/5/export", TestService::bytes(200, "a;b\n", "text/csv"));
    const auto h = holder(scanDetailsProvider);
    EXPECT_EQ(runTask(h->fetchUnknownRfids(5)), (QStringList{"E1", "E9"}));
    EXPECT_EQ(runTask(h->exportScan(5)).bytes, "a;b\n");
}

// The results page leaves scan 5 for scan 7 while every reply for scan 5 is
// still held by the service; once they arrive, none of them may show.
class LateRepliesOfAnEarlierScan : public ResultHoldersOverService, public ::testing::WithParamInterface<bool> {
protected:
    // Builds each reply from the request alone. The scan id is the fourth slash-separated part of
    // the path, so /api/scans/7/group-summary gives 7. That id is put into names, item ids and
    // header keys, so content from scan 5 can be told apart. For the combined list, the type is
    // read from the first query pair, which relies on type being the first key sent.
    static ScriptedReply replyFor(const RecordedRequest& r) {
        const QString path = r.path;
        const std::string id = path.section('/', 3, 3).toStdString();
        const int scanId = std::stoi(id);
        if (path.endsWith("/group-summary"))
            return TestService::envelope(R"([{"name": "G)" + id + R"(", "matched": 1}])");
        if (path.endsWith("/location-summary"))
            return TestService::envelope(R"([{"name": "L)" + id + R"(", "matched": 1}])");
        if (path.endsWith("/status-summary")) return TestService::envelope(R"({"matched": )" + id + "}");
        if (path.endsWith("/by-stocks/stocks")) {
            const std::string type = r.query.at(0).second.toStdString();
            return TestService::json(200, paged(true, {item(scanId, type + id)}, {header("k" + id, "T" + id)}));
        }
        return TestService::json(200, details(scanId, 1, 2, {item(scanId, "D" + id)}, {header("k" + id, "T" + id)}));
    }

    // Resets the five holders whose loads loadsOf starts.
    void resetAll() {
        holder(scanStatusSummaryProvider)->reset();
        holder(locationSummaryProvider)->reset();
        holder(groupSummaryProvider)->reset();
        holder(scanDetailsProvider)->reset();
        holder(allStocksScanDetailsProvider)->reset();
    }

    // The loads the results page starts for a scan.
    std::vector<std::function<QCoro::Task<>()>> loadsOf(std::int64_t id) {
        // Each entry starts its load only when called, so the loads of scan 5 and of scan 7 can
        // begin at different moments.
        return {
            [this, id] { return holder(scanDetailsProvider)->fetchScanDetails(id); },
            [this, id] { return holder(allStocksScanDetailsProvider)->fetchAllStocksByType(id); },
            [this, id] { return holder(groupSummaryProvider)->fetchGroupSummary(id); },
            [this, id] { return holder(locationSummaryProvider)->fetchLocationSummary(id); },
            [this, id] { return holder(scanStatusSummaryProvider)->fetchStatusSummary(id); },
        };
    }

    // True once every tracked task has finished.
    static bool allDone(const std::vector<std::shared_ptr<Outcome<bool>>>& outcomes) {
        for (const auto& o : outcomes)
            if (!o->done) return false;
        return true;
    }
};

// Only requests for scan 5 are held by the gate, while scan 7's are answered at once. The
// parameter adds holder resets before each batch of loads, and the result must be the same either
// way.
TEST_P(LateRepliesOfAnEarlierScan, NothingOfTheEarlierScanAppears) {
    const bool pageResets = GetParam();
    const auto gate = std::make_shared<ReplyGate>();
    service.setHandler([gate](const RecordedRequest& r) {
        ScriptedReply reply = replyFor(r);
        return r.path.startsWith("/api/scans/5") ? reply.heldBy(gate) : reply;
    });

    if (pageResets) resetAll();
    std::vector<std::shared_ptr<Outcome<bool>>> scan5;
    // start leaves each scan 5 load waiting on its held reply.
    for (const auto& load : loadsOf(5)) scan5.push_back(start(load()));
    ASSERT_TRUE(service.waitForRequests(5));  // details, "matched", three summaries; all held

    if (pageResets) resetAll();
    // One after the other: the service has a thread per open connection, and
    // five of them are taken by the held replies.
    for (const auto& load : loadsOf(7)) runTask(load());
    // Scan 5's replies now arrive after scan 7's loads have finished, and must be dropped.
    gate->release();
    // Turns the event loop for up to ten seconds, until every scan 5 task has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return allDone(scan5); }, 10000));

    // Details must hold scan 7 only: its item and response, no header key from scan 5, and loading
    // finished.
    const auto details7 = holder(scanDetailsProvider)->state();
    EXPECT_EQ(details7.scanId, 7);
    EXPECT_EQ(itemsOf(details7.allItems), (Lines{"D7:-"}));
    ASSERT_TRUE(details7.response);
    EXPECT_EQ(details7.response->data.scan.id, 7);
    EXPECT_EQ(details7.fieldTitles.titleOf("k5"), std::nullopt);
    EXPECT_FALSE(details7.isLoading);

    // The combined list must hold scan 7's matched and missing items only.
    const auto all7 = holder(allStocksScanDetailsProvider)->state();
    EXPECT_EQ(all7.scanId, 7);
    EXPECT_EQ(itemsOf(all7.allItems), (Lines{"matched7:matched", "missing7:missing"}));
    EXPECT_EQ(all7.fieldTitles.titleOf("k5"), std::nullopt);
    EXPECT_FALSE(all7.isLoading);

    // Each summary must show the name or count built from id 7.
    EXPECT_EQ(holder(groupSummaryProvider)->state().data->at(0).name, "G7");
    EXPECT_EQ(holder(locationSummaryProvider)->state().data->at(0).name, "L7");
    EXPECT_EQ(holder(scanStatusSummaryProvider)->state().data->matched, 7);

    // The combined list of scan 5 stopped after its dropped "matched" reply.
    for (const auto& line : requestLines(service))
        EXPECT_EQ(line.find("/api/scans/5/by-stocks/stocks?type=missing"), std::string::npos) << line;
}

// Names the two runs by whether the holders are reset.
INSTANTIATE_TEST_SUITE_P(, LateRepliesOfAnEarlierScan, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterThePageResets" : "WithoutAReset"; });

}  // namespace
