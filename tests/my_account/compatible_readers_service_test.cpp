// The compatible-readers catalogue over the HTTPS test service: list and
// detail shapes, error conversion, and the holder's loading rules.
#include "core/error/api_exception.h"
#include "features/my_account/provider/account_providers.h"
#include "my_account/account_test_support.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

class ReadersOverService : public AuthFixture {
protected:
    std::shared_ptr<CompatibleReadersNotifier> readers() { return env.container().read(compatibleReadersProvider); }
    std::shared_ptr<CompatibleReaderRepository> repository() {
        return env.container().read(compatibleReaderRepositoryProvider);
    }
};

// The second entry has a blank name, no description or addresses, and an extra created_at field;
// the list must still parse with both entries.
const std::string kTwoReaders =
    R"([{"id": 1, "name": "VH-88", "description": "Handheld\r\nUHF", "image_url": "", "detail_page_url": "https://p/1"},
        {"id": 2, "name": "  ", "created_at": "2024-01-01T00:00:00Z"}])";

TEST_F(ReadersOverService, ListShapes) {
    // The envelope status here is not success, yet both readers are still returned.
    service.enqueue("GET", "/api/rfid-readers", TestService::json(200, envelopeText("not-success", "x", kTwoReaders)));
    const auto list = runTask(repository()->fetchReaders());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].normalizedDescription(), "Handheld\nUHF");
    // Data that is missing, null, or an object instead of a list each gives an empty list rather
    // than an error.
    for (const std::string& body : {envelopeText("success", "ok"), envelopeText("success", "ok", "null"),
                                    envelopeText("success", "ok", R"({"id": 1})")}) {
        service.enqueue("GET", "/api/rfid-readers", TestService::json(200, body));
        EXPECT_TRUE(runTask(repository()->fetchReaders()).empty()) << body;
    }
}

TEST_F(ReadersOverService, FailuresArriveAsApiExceptions) {
    // One failing reply and what the thrown exception must carry. An empty optional status or code
    // means the exception must have none.
    struct Case {
        const char* label;
        ScriptedReply reply;
        std::optional<QString> message;  // none: any description
        std::optional<int> status;
        std::optional<QString> code;
    };
    // A top-level list, plain text, a missing response header, a non-object element and a string
    // id all fail parsing. Error statuses take the message and status from the envelope, and a
    // numeric code is dropped. A body with no message falls back to a generic text.
    const std::vector<Case> cases = {
        {"list body", TestService::json(200, "[1, 2]"), QStringLiteral("Invalid server response."), std::nullopt,
         std::nullopt},
        {"text body", TestService::text(200, "hello"), QStringLiteral("Invalid server response."), std::nullopt,
         std::nullopt},
        {"no header", TestService::json(200, R"({"data": []})"), std::nullopt, std::nullopt, std::nullopt},
        {"element not an object", TestService::json(200, envelopeText("success", "ok", "[1]")), std::nullopt,
         std::nullopt, std::nullopt},
        {"text id", TestService::json(200, envelopeText("success", "ok", R"([{"id": "3"}])")), std::nullopt,
         std::nullopt, std::nullopt},
        {"404 envelope",
         TestService::json(404, R"({"response": {"status": "error", "message": "Missing", "code": "E1"}})"),
         QStringLiteral("Missing"), 404, QStringLiteral("E1")},
        {"numeric code",
         TestService::json(404, R"({"response": {"status": "error", "message": "Missing", "code": 1}})"),
         QStringLiteral("Missing"), 404, std::nullopt},
        {"no message", TestService::json(502, R"({"x": 1})"), QStringLiteral("Request failed"), 502, std::nullopt},
    };
    // Each case enqueues one reply; reaching ADD_FAILURE means fetchReaders returned instead of
    // throwing.
    for (const Case& c : cases) {
        service.enqueue("GET", "/api/rfid-readers", c.reply);
        try {
            runTask(repository()->fetchReaders());
            ADD_FAILURE() << c.label;
        } catch (const ApiException& e) {
            if (c.message)
                EXPECT_EQ(e.message(), *c.message) << c.label;
            else
                EXPECT_FALSE(e.message().isEmpty()) << c.label;
            EXPECT_EQ(e.statusCode(), c.status) << c.label;
            EXPECT_EQ(e.code(), c.code) << c.label;
        }
    }
    // A detail envelope with no data is an error, unlike the list, where missing data gives an
    // empty result.
    service.enqueue("GET", "/api/rfid-readers/4", TestService::json(200, envelopeText("success", "ok")));
    try {
        runTask(repository()->fetchReaderDetail(4));
        ADD_FAILURE();
    } catch (const ApiException& e) {
        EXPECT_EQ(e.message(), "Reader detail is not available.");
    }
    service.enqueue("GET", "/api/rfid-readers/4", TestService::text(200, "plain"));
    try {
        runTask(repository()->fetchReaderDetail(4));
        ADD_FAILURE();
    } catch (const ApiException& e) {
        EXPECT_EQ(e.message(), "Invalid server response.");
    }
}

TEST_F(ReadersOverService, HolderLoadsOnceThenRefreshesAndKeepsReadersOnFailure) {
    std::vector<CompatibleReadersState> seen;
    // Records every state the holder emits, so the first transition of each load can be checked.
    auto sub = readers()->listen([&](const auto&, const CompatibleReadersState& next) { seen.push_back(next); });
    service.enqueue("GET", "/api/rfid-readers", TestService::text(500, ""));
    runTask(readers()->load());
    // With nothing loaded yet, the first emitted state shows the full loading spinner. A 500 with
    // an empty body gives a status-based message and still counts as loaded.
    EXPECT_TRUE(seen.at(0).isLoading);
    EXPECT_EQ(readers()->state().error, "The server answered with status 500.");
    EXPECT_TRUE(readers()->state().hasLoaded);

    // Retry: the error is cleared, no spinner (hasLoaded stays).
    seen.clear();
    service.enqueue("GET", "/api/rfid-readers", TestService::json(200, envelopeText("success", "ok", kTwoReaders)));
    // Because hasLoaded is already set, the next load emits refreshing instead of loading and
    // clears the old error at once.
    runTask(readers()->load());
    EXPECT_FALSE(seen.at(0).isLoading);
    EXPECT_TRUE(seen.at(0).isRefreshing);
    EXPECT_FALSE(seen.at(0).error);
    EXPECT_EQ(readers()->state().readers.size(), 2u);

    // A failed refresh sets the error but leaves the two loaded readers in place.
    service.enqueue("GET", "/api/rfid-readers", TestService::text(500, "down"));
    runTask(readers()->refresh());
    EXPECT_EQ(readers()->state().readers.size(), 2u);
    EXPECT_EQ(readers()->state().error, "The server answered with status 500.");
}

TEST_F(ReadersOverService, DetailReplacesItsReaderOnly) {
    service.enqueue("GET", "/api/rfid-readers", TestService::json(200, envelopeText("success", "ok", kTwoReaders)));
    runTask(readers()->load());
    // The detail for reader 2 replaces only the second list entry; the first keeps its listed
    // name.
    service.enqueue("GET", "/api/rfid-readers/2",
                    TestService::envelope(R"({"id": 2, "name": "Desk reader", "description": "Fixed"})"));
    std::vector<CompatibleReadersState> seen;
    auto sub = readers()->listen([&](const auto&, const CompatibleReadersState& next) { seen.push_back(next); });
    const auto fetched = runTask(readers()->fetchDetail(2));
    ASSERT_TRUE(fetched);
    // The first emitted state marks reader 2 as loading, and the mark is cleared once the reply is
    // handled.
    EXPECT_EQ(seen.at(0).loadingReaderId, 2);
    EXPECT_EQ(readers()->state().readers[1].name, "Desk reader");
    EXPECT_EQ(readers()->state().readers[0].name, "VH-88");
    EXPECT_FALSE(readers()->state().loadingReaderId);

    // A reader no longer listed changes nothing.
    service.enqueue("GET", "/api/rfid-readers/9", TestService::envelope(R"({"id": 9, "name": "Other"})"));
    // A reader id absent from the list still counts as fetched but adds no entry.
    EXPECT_TRUE(runTask(readers()->fetchDetail(9)));
    EXPECT_EQ(readers()->state().readers.size(), 2u);

    // A 404 makes fetchDetail return false, sets the envelope message as the error and clears the
    // loading mark. The last recorded request confirms the detail path.
    service.enqueue("GET", "/api/rfid-readers/2", TestService::json(404, envelopeText("error", "Not found")));
    EXPECT_FALSE(runTask(readers()->fetchDetail(2)));
    EXPECT_EQ(readers()->state().error, "Not found");
    EXPECT_FALSE(readers()->state().loadingReaderId);
    EXPECT_EQ(service.requests().back().path, "/api/rfid-readers/2");
}

}  // namespace
