// Replies with a good status but an unreadable body: the operation fails with
// a conversion error whose text says what and where, and returns nothing.
#include "http/http_test_support.h"

#include "core/error/api_exception.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Uses HttpFixture unchanged, so these tests run under their own suite name.
class MalformedReplyTest : public HttpFixture {};

TEST_F(MalformedReplyTest, EnvelopeOperationsFailWithAClearMessage) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string message;  // a part of the message
    };
    // Every reply has status 200, so the transport succeeds and the failure comes from reading the
    // body. Path-prefixed texts start at "$" for the whole body; for example, "7.0" under data.id
    // gives "$.data.id: expected an integer, found decimal number", because a whole-valued decimal
    // still does not count as an integer.
    const std::vector<Case> cases = {
        {"truncated JSON", TestService::json(200, R"({"response": {"status": "success", "mess)"), "malformed JSON"},
        {"no body", TestService::text(200, "", "application/json"), "the reply has no body"},
        {"HTML instead of JSON", TestService::text(200, "<html></html>", "text/html"),
         "expected a JSON object, found text"},
        {"array body", TestService::json(200, "[]"), "$: expected an object, found array"},
        {"status of wrong type", TestService::json(200, R"({"response": {"status": 1, "message": "m"}})"),
         "$.response.status: expected a text, found integer"},
        {"null required key",
         TestService::json(200,
                           R"({"response": {"status": "success", "message": "m"}, "data": {"id": 1, "name": null}})"),
         "$.data.name: required key is null"},
        {"7.0 for an integer",
         TestService::json(200,
                           R"({"response": {"status": "success", "message": "m"}, "data": {"id": 7.0, "name": "x"}})"),
         "$.data.id: expected an integer, found decimal number"},
        {"missing header", TestService::json(200, R"({"data": {"id": 7, "name": "x"}})"),
         "$.response: required key is missing"},
    };
    // Each iteration scripts the same route with the case's reply before calling, so the cases run
    // one after another against one service.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", "/api/profile", c.reply);
        // Starts empty and is written only if the await inside the coroutine returns, so an empty
        // optional afterwards shows the call threw before handing anything back.
        std::optional<ApiResponse<TestRecord>> result;
        // The coroutine lambda is invoked at once with api() and a reference to result; failureOf
        // takes the resulting task and gives back its exception, which is empty on success.
        const auto failure =
            failureOf([](ApiService& api, std::optional<ApiResponse<TestRecord>>& out) -> QCoro::Task<> {
                out = co_await api.getProfile<TestRecord>();
            }(api(), result));
        // ASSERT stops the remaining cases on the first reply that did not fail.
        ASSERT_TRUE(failure);
        EXPECT_FALSE(result.has_value());  // nothing was handed back
        const ApiException e = ApiException::fromFailure(failure);
        // Only a substring must match, and the full message is printed when it does not.
        EXPECT_NE(e.message().toStdString().find(c.message), std::string::npos) << e.message().toStdString();
        // The reply's status was 200 and the failure is a conversion error, so the exception
        // carries no status code.
        EXPECT_FALSE(e.statusCode().has_value());
    }
}

// A reader of the whole body and a list reader both fail the whole reply on one bad field, while
// an empty export body is not an error.
TEST_F(MalformedReplyTest, WholeBodyAndListReadersFailTheWholeReply) {
    service.on("GET", "/api/stocks", TestService::json(200, R"({"id": "3", "name": "x"})"));
    // getStocks reads the bare body with no envelope, so the path is "$.id" and the text id "3" is
    // rejected as a string.
    EXPECT_EQ(ApiException::fromFailure(failureOf(api().getStocks<TestRecord>(QueryParams()))).message(),
              "$.id: expected an integer, found string");

    // The second element lacks name; list indices count from 0, so the path is "$.data[1].name".
    service.on("GET", "/api/groups", TestService::envelope(R"([{"id": 1, "name": "a"}, {"id": 2}])"));
    EXPECT_EQ(ApiException::fromFailure(failureOf(api().getGroups<TestRecord>(QueryParams()))).message(),
              "$.data[1].name: required key is missing");

    service.on("GET", "/api/scans/3/export", TestService::text(200, "", "application/octet-stream"));
    // An octet-stream export with an empty body comes back as empty bytes rather than a conversion
    // failure.
    EXPECT_EQ(runTask(api().exportScan(3)).bytes, QByteArray());
}

}  // namespace
