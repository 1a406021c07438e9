// The scan repository over real HTTPS: what the service receives for each
// operation and what the repository reads back.
#include "http/http_test_support.h"

#include <functional>

#include "features/audit/data/repo/scan_repository.h"
#include "result_service_replies.h"

using namespace stocura;
using namespace stocura::testing;
using namespace stocura::testing::replies;
using namespace stocura::results;

namespace {

// Reads the repository from the environment's container, so it is the instance wired to the
// fixture's test service.
class ScanRepositoryOverService : public HttpFixture {
protected:
    ScanRepository& repository() { return *env.container().read(scanRepositoryProvider); }
};

// Joins the item codes with commas. An empty list gives an empty string.
std::string codes(const std::vector<StockItem>& items) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ",") + i.coreData.code.toStdString();
    return out;
}

// One row: the reply is scripted at path before call runs. request is the expected requestLine
// text, and result is the string the call builds from the parsed reply.
struct OperationCase {
    const char* label;
    QString path;  // where the reply is scripted
    std::string reply;
    std::function<QCoro::Task<std::string>(ScanRepository&)> call;
    std::string request;  // what the service received
    std::string result;   // what the repository read
};

std::vector<OperationCase> operationCases() {
    // Shared by the group and by-type rows: two items, has_next_page true and one "color" header.
    const std::string twoItems = paged(true, {item(1, "A"), item(2, "B")}, {header("color", "Colour")});
    return {
        {"scan details, first page, no type", "/api/scans/5", details(5, 1, 3, {item(1, "A")}),
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             // With no type, the query has no type key and holds just page and per_page.
             const ScanDetailsResponse d = co_await r.getScanDetails(5, 1, 100, std::nullopt);
             co_return d.data.scan.code.toStdString() + " " + codes(d.data.stocks->list) + " " +
                 std::to_string(d.data.stocks->pagination.lastPage);
         },
         "GET /api/scans/5?page=1&per_page=100", "S-5 A 3"},
        {"scan details, later page, with type", "/api/scans/5", details(5, 2, 3, {item(2, "B")}),
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             // With a type, it comes first in the query, before page and per_page.
             const ScanDetailsResponse d = co_await r.getScanDetails(5, 2, 10, QStringLiteral("matched"));
             co_return codes(d.data.stocks->list);
         },
         "GET /api/scans/5?type=matched&page=2&per_page=10", "B"},
        {"stocks of a group", "/api/scans/5/by-locations-and-groups/stocks", twoItems,
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             // As the expected lines show, the arguments read as scan, group, location, page. This
             // endpoint always sends 10 per page.
             const FilteredStocksResponse p = co_await r.getStocksByLocationOrGroup(5, 3, std::nullopt, 1);
             co_return codes(p.data) + " next=" + (p.meta.hasNextPage ? "yes" : "no") + " " +
                 p.headers.at(0).name.value_or(QString()).toStdString();
         },
         "GET /api/scans/5/by-locations-and-groups/stocks?group_id=3&page=1&per_page=10", "A,B next=yes Colour"},
        {"stocks of a location", "/api/scans/5/by-locations-and-groups/stocks", paged(false, {}),
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             // Only a location is given, so only location_id appears in the query. An empty list
             // gives a size of 0.
             const FilteredStocksResponse p = co_await r.getStocksByLocationOrGroup(5, std::nullopt, 4, 2);
             co_return std::to_string(p.data.size());
         },
         "GET /api/scans/5/by-locations-and-groups/stocks?location_id=4&page=2&per_page=10", "0"},
        {"stocks by status type", "/api/scans/5/by-stocks/stocks", twoItems,
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             // No page size is passed; the request shows 100 per page.
             const ByStocksResponse p = co_await r.getStocksByType(5, 2, QStringLiteral("missing"));
             co_return codes(p.data);
         },
         "GET /api/scans/5/by-stocks/stocks?type=missing&page=2&per_page=100", "A,B"},
        {"unknown codes", "/api/scans/5/unknown-rfids", "{" + kOk + R"(, "data": ["E1", "E2"]})",
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             const UnknownRfidsResponse u = co_await r.getUnknownRfids(5);
             co_return u.data.join(',').toStdString();
         },
         "GET /api/scans/5/unknown-rfids", "E1,E2"},
        {"group summary", "/api/scans/5/group-summary",
         envelope(R"([{"id": 1, "name": "Drinks", "matched": 2, "expected": 4}, {"name": "Food", "scan_qty": 1}])"),
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             // The "Food" row is read through scan_qty as matched, and it has no expected key. The
             // result "Food=1/0" shows that scan_qty fills matched and a missing expected reads as
             // 0.
             const GroupSummaryResponse g = co_await r.getGroupSummary(5);
             std::string out;
             for (const auto& row : g.data)
                 out += row.name.toStdString() + "=" + std::to_string(row.matched) + "/" +
                        std::to_string(row.expected) + " ";
             co_return out;
         },
         "GET /api/scans/5/group-summary", "Drinks=2/4 Food=1/0 "},
        {"location summary", "/api/scans/5/location-summary",
         envelope(R"([{"name": "Shelf", "matched": 1, "server_qty": 3}])"),
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             const LocationSummaryResponse l = co_await r.getLocationSummary(5);
             // server_qty is read as expected, so the row gives "Shelf=3".
             co_return l.data.at(0).name.toStdString() + "=" + std::to_string(l.data.at(0).expected);
         },
         "GET /api/scans/5/location-summary", "Shelf=3"},
        {"status summary", "/api/scans/5/status-summary",
         envelope(R"({"expected": 10, "matched": 6, "missing": 4, "exceeded": 2, "unknown": 1})"),
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             const ScanStatusSummaryResponse s = co_await r.getScanStatusSummary(5);
             co_return std::to_string(s.data.matched) + "/" + std::to_string(s.data.expected);
         },
         "GET /api/scans/5/status-summary", "6/10"},
        {"scan creation copies the header and does not judge it", "/api/scans",
         R"({"response": {"status": "error", "message": "Partly", "code": "E2"}, "data": {"id": 42, "code": "SC-42"}})",
         [](ScanRepository& r) -> QCoro::Task<std::string> {
             // Judging by the body test below, the fields in order are stock-taking id, group ids,
             // location ids, keyword and rfids.
             const ScanRequest request{7, {1, 2}, {}, std::nullopt, {QStringLiteral("E200")}};
             // The service's "error" status is copied into the result along with its message and
             // code, and the call does not throw on it.
             const ScanResponse s = co_await r.createScan(request);
             co_return s.status.status.toStdString() + "/" + s.status.message.toStdString() + "/" +
                 s.status.code.value_or(QString()).toStdString() + " " + std::to_string(s.data.id) + " " +
                 s.data.code.toStdString();
         },
         "POST /api/scans", "error/Partly/E2 42 SC-42"},
    };
}

TEST_F(ScanRepositoryOverService, EachOperationSendsItsRequestAndReadsItsReply) {
    for (const auto& c : operationCases()) {
        SCOPED_TRACE(c.label);
        service.clearRequests();
        // Only the "/api/scans" row is a POST. Clearing first makes sure exactly one request per
        // row reaches the service.
        service.enqueue(c.path == "/api/scans" ? "POST" : "GET", c.path, TestService::json(200, c.reply));
        EXPECT_EQ(runTask(c.call(repository())), c.result);
        ASSERT_EQ(service.requestCount(), 1);
        EXPECT_EQ(requestLine(service.requests().at(0)), c.request);
    }
}

TEST_F(ScanRepositoryOverService, ScanCreationWritesItsBodyInKeyOrderWithANullKeyword) {
    service.on("POST", "/api/scans", TestService::envelope(R"({"id": 1, "code": "S"})"));
    // The body is compact JSON with keys in a fixed order. An absent keyword is written as null
    // rather than left out.
    const ScanRequest request{7, {1, 2}, {3}, std::nullopt, {QStringLiteral("E1"), QStringLiteral("E2")}};
    runTask(repository().createScan(request));
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_EQ(service.requests().at(0).body.toStdString(),
              R"({"stock_taking_id":7,"group_ids":[1,2],"location_ids":[3],"keyword":null,"rfids":["E1","E2"]})");
}

TEST_F(ScanRepositoryOverService, EnvelopesWithoutDataFail) {
    struct Case {
        const char* label;
        QByteArray method;
        QString path;
        std::function<QCoro::Task<>(ScanRepository&)> call;
    };
    const Case cases[] = {
        {"scan creation", "POST", "/api/scans",
         [](ScanRepository& r) -> QCoro::Task<> { co_await r.createScan(ScanRequest{}); }},
        {"scan details", "GET", "/api/scans/5",
         [](ScanRepository& r) -> QCoro::Task<> { co_await r.getScanDetails(5, 1, 100, std::nullopt); }},
        {"group summary", "GET", "/api/scans/5/group-summary",
         [](ScanRepository& r) -> QCoro::Task<> { co_await r.getGroupSummary(5); }},
        {"location summary", "GET", "/api/scans/5/location-summary",
         [](ScanRepository& r) -> QCoro::Task<> { co_await r.getLocationSummary(5); }},
        {"status summary", "GET", "/api/scans/5/status-summary",
         [](ScanRepository& r) -> QCoro::Task<> { co_await r.getScanStatusSummary(5); }},
    };
    for (const auto& c : cases) {
        // Both a reply with no data key and one with "data": null must fail each of these five
        // calls with JsonReadError.
        for (const std::string& reply : {kNoData, "{" + kOk + R"(, "data": null})"}) {
            SCOPED_TRACE(std::string(c.label) + " " + reply);
            service.enqueue(c.method, c.path, TestService::json(200, reply));
            const std::exception_ptr failure = failureOf(c.call(repository()));
            ASSERT_TRUE(failure);
            EXPECT_THROW(std::rethrow_exception(failure), json::JsonReadError);
        }
    }
}

TEST_F(ScanRepositoryOverService, ExportGivesTheFileBytesAndTheReply) {
    // The explicit length of 6 keeps the zero byte inside the array. The repository has to hand
    // back every byte unchanged, along with the status code.
    const QByteArray file("PK\x03\x04\x00\xff", 6);
    service.on("GET", "/api/scans/5/export",
               TestService::bytes(200, file, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    const ExportReply reply = runTask(repository().exportScan(5));
    EXPECT_EQ(reply.bytes, file);
    EXPECT_EQ(reply.response.statusCode, 200);
    EXPECT_EQ(requestLine(service.requests().at(0)), "GET /api/scans/5/export");
}

TEST_F(ScanRepositoryOverService, FailuresTravelOnUnchanged) {
    // A 500 reply reaches the caller as HttpFailure without being wrapped or replaced.
    service.on("GET", "/api/scans/5/by-stocks/stocks", TestService::json(500, R"({"message": "Server exploded"})"));
    const std::exception_ptr failure = failureOf(repository().getStocksByType(5, 1, QStringLiteral("matched")));
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), HttpFailure);
}

// Ids and pages above the range of int reach the service whole; a scan's
// wide id comes back whole.
TEST_F(ScanRepositoryOverService, WideIdsTravelWhole) {
    using Id = std::int64_t;
    struct Case {
        const char* label;
        std::function<QCoro::Task<>(ScanRepository&, Id)> call;
        std::string request;  // "{id}" stands for the id
    };
    const Case cases[] = {
        {"scan details",
         [](ScanRepository& r, Id id) -> QCoro::Task<> { co_await r.getScanDetails(id, id, 100, std::nullopt); },
         "GET /api/scans/{id}?page={id}&per_page=100"},
        {"stocks of a group and location",
         [](ScanRepository& r, Id id) -> QCoro::Task<> { co_await r.getStocksByLocationOrGroup(id, id, id, id); },
         "GET /api/scans/{id}/by-locations-and-groups/stocks?location_id={id}&group_id={id}&page={id}&per_page=10"},
        {"stocks by type",
         [](ScanRepository& r, Id id) -> QCoro::Task<> {
             co_await r.getStocksByType(id, id, QStringLiteral("missing"));
         },
         "GET /api/scans/{id}/by-stocks/stocks?type=missing&page={id}&per_page=100"},
        {"unknown codes", [](ScanRepository& r, Id id) -> QCoro::Task<> { co_await r.getUnknownRfids(id); },
         "GET /api/scans/{id}/unknown-rfids"},
        {"group summary", [](ScanRepository& r, Id id) -> QCoro::Task<> { co_await r.getGroupSummary(id); },
         "GET /api/scans/{id}/group-summary"},
        {"location summary", [](ScanRepository& r, Id id) -> QCoro::Task<> { co_await r.getLocationSummary(id); },
         "GET /api/scans/{id}/location-summary"},
        {"status summary", [](ScanRepository& r, Id id) -> QCoro::Task<> { co_await r.getScanStatusSummary(id); },
         "GET /api/scans/{id}/status-summary"},
        {"export", [](ScanRepository& r, Id id) -> QCoro::Task<> { co_await r.exportScan(id); },
         "GET /api/scans/{id}/export"},
    };
    // Every request is answered with 404, so the calls fail. Only the request line the service saw
    // is checked.
    service.setHandler([](const RecordedRequest&) { return TestService::json(404, R"({"message": "none"})"); });
    // (1<<31)+5 is 2147483653, just above the int maximum of 2147483647, and 1<<40 is
    // 1099511627776. Either would change if it were narrowed to int.
    for (const Id id : {(Id(1) << 31) + 5, Id(1) << 40}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " " + std::to_string(id));
            service.clearRequests();
            (void)failureOf(c.call(repository(), id));
            ASSERT_EQ(service.requestCount(), 1);
            QString expected = QString::fromStdString(c.request);
            // Fills every "{id}" in the expected line with the decimal id.
            expected.replace(QStringLiteral("{id}"), QString::number(id));
            EXPECT_EQ(requestLine(service.requests().at(0)), expected.toStdString());
        }
        SCOPED_TRACE("scan creation " + std::to_string(id));
        // Creation echoes the wide id back. The test checks both the parsed data.id and the
        // stock_taking_id in the body, read as 64-bit.
        service.enqueue("POST", "/api/scans",
                        TestService::envelope(R"({"id": )" + std::to_string(id) + R"(, "code": "S"})"));
        const ScanResponse created = runTask(repository().createScan(ScanRequest{id, {}, {}, std::nullopt, {}}));
        EXPECT_EQ(created.data.id, id);
        EXPECT_EQ(service.requests().back().jsonBody().at("stock_taking_id").get<Id>(), id);
    }
}

}  // namespace
