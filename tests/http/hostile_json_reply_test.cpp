// Replies built to hurt the reader: values nested tens of thousands of levels
// deep and numbers no double holds, at each place a reader copies or prints a
// value. Through the real client against the HTTPS test service: each call
// fails with the client's own text, the process lives on, and a 401 carrying
// such a body still ends the session.
#include "http/http_test_support.h"

#include <QLabel>

#include "core/error/api_exception.h"
#include "core/routes/app_route.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "features/audit/data/models/results/scan_details.h"
#include "support/doubles/fake_session_presenter.h"
#include "text/json_nesting.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Wraps inner in depth pairs of brackets. For example, nested(2) gives "[[1]]" and nested(2, "x")
// gives "[[x]]".
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}

// The success header has no braces around it, so each body wraps it as "{" + kOk + ", ...}".
const std::string kOk = R"("response": {"status": "success", "message": "OK"})";

// Scan details whose stocks block has one header and one item; the parts
// are JSON value texts.
std::string scanDetails(const std::string& headerName, const std::string& additionalData,
                        const std::string& expectedCount = "5") {
    // The three arguments are spliced in as raw JSON. A hostile value can therefore sit at a
    // header's name, at one item's additional_data, or at summary.expected, while the rest stays a
    // valid scan reply.
    return "{" + kOk +
           R"(, "data": {"scan": {"id": 5, "code": "S-5", "user": {"id": 1, "name": "Ann"}, "created_at": "t"},)" +
           R"( "summary": {"expected": )" + expectedCount +
           R"(, "match": 3, "missing": 2, "exceed": 1, "unknown": 0}, "groups": [], "locations": [],)" +
           R"( "stocks": {"type": "all", "headers": [{"key": "k", "name": )" + headerName +
           R"(, "is_core": false}], "list": [{"id": 1, "core_data": {"rfid": "R1", "code": "A"},)" +
           R"( "timestamps": {"created_at": "t", "updated_at": "t"}, "additional_data": )" + additionalData +
           R"(}], "pagination": {"current_page": 1, "per_page": 10, "total": 1, "last_page": 1, "from": 1, "to": 1}}}})";
}

// Picks the endpoint a case calls. asReceived runs logout, which is the case whose raw data is
// deeply nested.
enum class HostileCall { profile, asReceived, scanDetails };

struct HostileCase {
    std::string name;
    HostileCall call;
    std::string body;
    std::string message;  // a part of the failure's text
};

// For each depth, 10000 and 100000, there are four nesting cases, and three out-of-range number
// cases follow, making 11 cases in all. The expected text is built from kMaxJsonNesting, so it
// follows any change to the limit.
std::vector<HostileCase> hostileCases() {
    const std::string tooDeep = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    const std::string outOfRange = "a number is out of range";
    std::vector<HostileCase> cases;
    for (const int depth : {10000, 100000}) {
        const std::string d = " at depth " + std::to_string(depth);
        cases.push_back(
            {"response nesting" + d, HostileCall::profile, R"({"response": )" + nested(depth) + R"(, "zz": 1})", tooDeep});
        cases.push_back({"additional_data" + d, HostileCall::scanDetails, scanDetails(R"("Colour")", nested(depth)), tooDeep});
        cases.push_back({"raw data" + d, HostileCall::asReceived, "{" + kOk + R"(, "data": )" + nested(depth) + "}", tooDeep});
        cases.push_back({"header name" + d, HostileCall::scanDetails, scanDetails(nested(depth), "{}"), tooDeep});
    }
    cases.push_back(
        {"1e400 in an integer", HostileCall::profile, "{" + kOk + R"(, "data": {"id": 1e400, "name": "x"}})", outOfRange});
    cases.push_back(
        {"-1e400 in an integer", HostileCall::profile, "{" + kOk + R"(, "data": {"id": -1e400, "name": "x"}})", outOfRange});
    cases.push_back({"1e400 in a count", HostileCall::scanDetails, scanDetails(R"("Colour")", "{}", "1e400"), outOfRange});
    return cases;
}

// The fake presenter replaces the session-expired one. The navigator turns every route into a
// QLabel showing its name, is bound as the app's navigator key, and starts on /dashboard.
class HostileJsonReplyTest : public HttpFixture {
protected:
    HostileJsonReplyTest()
        : navigator([](const RouteSettings& s) {
              return AppRoute{s.name, s.arguments, s,
                              [name = s.name] { return static_cast<QWidget*>(new QLabel(name)); }};
          }) {
        env.container().overrideWithValue<SessionExpiredPresenter>(sessionExpiredPresenterProvider, presenter);
        Config::navigatorKey().bind(&navigator);
        navigator.pushNamed("/dashboard");
    }

    // Each call returns the exception its task ended with. The endpoints here must match pathOf,
    // or the service answers a path that no call makes.
    std::exception_ptr run(HostileCall call) {
        switch (call) {
        case HostileCall::profile:
            return failureOf(api().getProfile<TestRecord>());
        case HostileCall::asReceived:
            return failureOf(api().logout());
        case HostileCall::scanDetails:
            return failureOf(api().getScanDetails<results::ScanDetailsData>(5, std::nullopt, 1, 10));
        }
        return nullptr;
    }

    // scanDetails maps to /api/scans/5 because run asks for scan 5.
    static QString pathOf(HostileCall call) {
        switch (call) {
        case HostileCall::profile:
            return "/api/profile";
        case HostileCall::asReceived:
            return "/api/logout";
        case HostileCall::scanDetails:
            return "/api/scans/5";
        }
        return {};
    }

    // Shared with the container through the override. Its shown count and its immediate choice are
    // read by the session test.
    std::shared_ptr<FakeSessionPresenter> presenter = std::make_shared<FakeSessionPresenter>();
    Navigator navigator;
};

// Every case returns status 200 with a hostile body, so any failure comes from reading the reply.
// The message must contain the case's text and must not contain the text of the parser's own
// exception.
TEST_F(HostileJsonReplyTest, SuccessfulRepliesFailWithTheClientsOwnText) {
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        // logout is registered as POST, and the profile and scan calls as GET.
        service.on(c.call == HostileCall::asReceived ? "POST" : "GET", pathOf(c.call), TestService::json(200, c.body));
        const std::exception_ptr failure = run(c.call);
        ASSERT_TRUE(failure);
        const ApiException e = ApiException::fromFailure(failure);
        EXPECT_NE(e.message().toStdString().find(c.message), std::string::npos) << e.message().toStdString();
        EXPECT_EQ(e.message().toStdString().find("json.exception"), std::string::npos);
    }
}

// Each 401 body is one that cannot be parsed. It must still count as a failed reply that shows the
// session sheet once and clears the token. The message is the generic status text, because no
// message could be read from the body.
TEST_F(HostileJsonReplyTest, AnUnauthenticatedReplyWithSuchABodyStillEndsTheSession) {
    const std::string header = R"("response": {"status": "error", "message": "Unauthenticated."})";
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"deep value after the header", "{" + header + R"(, "zz": )" + nested(100000) + "}"},
        {"deep value before the header", R"({"zz": )" + nested(10000) + ", " + header + "}"},
        {"1e400 beside the header", "{" + header + R"(, "code": 1e400})"},
    };
    // The sheet is answered as closed at once, so the session-ending path completes without
    // waiting.
    presenter->immediate = SessionSheetChoice::closed;
    for (const auto& [name, body] : bodies) {
        SCOPED_TRACE(name);
        // The token is stored again on each pass, because the previous pass's 401 removed it.
        // Without this, the token check would pass trivially.
        storeToken("tok");
        // Counts sheets for this body alone, since the presenter is shared across passes.
        const int shownBefore = presenter->shown;
        service.on("GET", "/api/profile", TestService::json(401, body));
        const std::exception_ptr failure = failureOf(client().get("/api/profile"));
        ASSERT_TRUE(failure);
        // The failure is rethrown to recover the HttpFailure. Any other type leaves http empty,
        // and the assert below then reports it.
        std::optional<HttpFailure> http;
        try {
            std::rethrow_exception(failure);
        } catch (const HttpFailure& f) {
            http = f;
        } catch (...) {
        }
        ASSERT_TRUE(http) << "not the client's failure";
        EXPECT_EQ(http->kind(), HttpFailureKind::badResponse);
        ASSERT_TRUE(http->response());
        // The body stays the text it was, with the reason it was not read.
        EXPECT_TRUE(http->response()->body.text().has_value());
        EXPECT_TRUE(http->response()->body.jsonError.has_value());
        EXPECT_EQ(presenter->shown - shownBefore, 1);
        EXPECT_FALSE(env.secureStore->values.contains(TokenStorageService::kTokenKey));
        EXPECT_EQ(ApiException::fromFailure(failure).message(), "The server answered with status 401.");
    }
}

// Exactly kMaxJsonNesting levels pass and one more fails. The second argument lowers the limit:
// {"a":{"b":[1]}} has three levels, which is over 2, while {"a":{"b":1},"c":[2]} reaches only two.
TEST(JsonNesting, CountsBracketsOutsideStringsOnly) {
    EXPECT_FALSE(jsonNestsDeeperThan(nested(kMaxJsonNesting)));
    EXPECT_TRUE(jsonNestsDeeperThan(nested(kMaxJsonNesting + 1)));
    EXPECT_TRUE(jsonNestsDeeperThan(R"({"a": {"b": [1]}})", 2));
    EXPECT_FALSE(jsonNestsDeeperThan(R"({"a": {"b": 1}, "c": [2]})", 2));
    // Brackets in texts, escaped quotes included, are no nesting.
    EXPECT_FALSE(jsonNestsDeeperThan(R"(["[[[[", "\"[[[[", "{{{{"])", 1));
    EXPECT_FALSE(jsonNestsDeeperThan("", 0));
}

// A million-deep text must throw a JsonReadError naming the nesting. The deepest text the limit
// allows still parses, to a one-element array.
TEST(JsonNesting, TheParserRefusesDeepTextBeforeBuildingAnything) {
    try {
        json::parse(nested(1000000));
        FAIL() << "parsed";
    } catch (const json::JsonReadError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
    EXPECT_EQ(json::parse(nested(kMaxJsonNesting)).size(), 1u);
}

}  // namespace
