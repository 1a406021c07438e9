// The shared error texts and codes for every shape of failure. Failures that
// a real transport produces are covered again in transport_failure_test.cpp.
#include <gtest/gtest.h>

#include "core/error/api_exception.h"
#include "core/service/http_client/http_failure.h"
#include "core/utils/error_extraction.h"
#include "support/qt_printers.h"

using namespace stocura;

namespace {

// Parses the text into the reply body. A null pointer leaves the body as default-built, which
// gives a case a reply with no body at all.
HttpResponse reply(int status, const char* jsonText) {
    HttpResponse r;
    r.statusCode = status;
    if (jsonText) r.body.value = json::parse(std::string(jsonText));
    return r;
}

// Stores the body as a QString and not as parsed JSON, so extraction meets a text body. The tables
// show that such a body is never searched for a message.
HttpResponse textReply(int status, const QString& text) {
    HttpResponse r;
    r.statusCode = status;
    r.body.value = text;
    return r;
}

// Each failure carries the message "client says" unless std::nullopt is passed. An expected
// "client says" therefore proves that extraction fell back to the client's own text, and not to a
// text found in the reply.
std::exception_ptr failure(HttpFailureKind kind, std::optional<HttpResponse> response = {},
                           std::optional<QString> message = QString("client says"), std::exception_ptr cause = {}) {
    return std::make_exception_ptr(HttpFailure(kind, std::move(message), std::move(response), std::move(cause)));
}

// One row of the message table. The name goes into SCOPED_TRACE so a failing row can be found in
// the output.
struct MsgCase {
    const char* name;
    std::exception_ptr failure;
    QString expected;
};

// The rows fix an order. Time-outs win even over a reply that has a message, and socket failures
// win whether bare or beneath another failure. response.message beats a top-level message. For a
// JSON object, the client's message is never used: a 403 with an empty message gives
// kNoPermission, and a 500 gives "Request failed". Text and array bodies do fall back to the
// client's message.
TEST(ExtractErrMsg, Table) {
    using K = HttpFailureKind;
    // The same exception is used twice, once as the cause of an unknown HttpFailure and once bare.
    // Both rows give kNoConnection, so the extraction looks through the cause.
    const auto socket = std::make_exception_ptr(SocketFailure("Connection reset by peer"));
    const std::vector<MsgCase> cases = {
        {"connect time-out", failure(K::connectionTimeout), Utils::kTimeout},
        {"send time-out", failure(K::sendTimeout), Utils::kTimeout},
        {"receive time-out with a reply", failure(K::receiveTimeout, reply(500, R"({"message": "x"})")),
         Utils::kTimeout},
        {"connection error", failure(K::connectionError), Utils::kNoConnection},
        {"socket failure beneath", failure(K::unknown, std::nullopt, QString("io"), socket), Utils::kNoConnection},
        {"bare socket failure", socket, Utils::kNoConnection},
        {"envelope message", failure(K::badResponse, reply(422, R"({"response": {"message": "Bad email"}})")),
         "Bad email"},
        {"top-level message", failure(K::badResponse, reply(400, R"({"message": "Top"})")), "Top"},
        {"envelope wins over top-level",
         failure(K::badResponse, reply(400, R"({"message": "Top", "response": {"message": "Env"}})")), "Env"},
        {"numeric envelope message falls back to top-level",
         failure(K::badResponse, reply(403, R"({"response": {"message": 5}, "message": "Top text"})")), "Top text"},
        {"object body without message", failure(K::badResponse, reply(500, R"({"error": "x"})")), "Request failed"},
        {"403 with envelope message", failure(K::badResponse, reply(403, R"({"response": {"message": "No way"}})")),
         "No way"},
        {"403 with empty message", failure(K::badResponse, reply(403, R"({"response": {"message": ""}})")),
         Utils::kNoPermission},
        {"403 without message", failure(K::badResponse, reply(403, R"({})")), Utils::kNoPermission},
        {"403 with text body and no client message", failure(K::badResponse, textReply(403, "denied"), std::nullopt),
         Utils::kNoPermission},
        {"403 with text body and a client message", failure(K::badResponse, textReply(403, "denied")), "client says"},
        {"text body gives the client's message", failure(K::badResponse, textReply(500, "oops")), "client says"},
        {"array body gives the client's message", failure(K::badResponse, reply(500, "[1]")), "client says"},
        {"no reply, no message", failure(K::unknown, std::nullopt, std::nullopt), "Request failed"},
        {"bad certificate", failure(K::badCertificate, std::nullopt, QString("certificate rejected")),
         "certificate rejected"},
        {"api exception", std::make_exception_ptr(ApiException("Empty response from server.")),
         "Empty response from server."},
        {"conversion error", std::make_exception_ptr(json::JsonReadError("$.data.id: expected an integer")),
         "$.data.id: expected an integer"},
        {"other error", std::make_exception_ptr(std::runtime_error("boom")), "boom"},
        {"non-standard value", std::make_exception_ptr(42), "unknown error"},
    };
    // Each row is checked on its own. A mismatch is reported under the row's name and does not
    // stop the later rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utils::extractErrMsg(c.failure), c.expected);
    }
}

// An ApiException's own code is returned as it is. A text response.code beats the top-level code.
// A numeric envelope code is skipped in favour of the top-level text, so
// {"response":{"code":12},"code":"TOP"} gives "TOP". Text bodies, replies with no body, and other
// errors give no code.
TEST(ExtractErrCode, Table) {
    using K = HttpFailureKind;
    struct Case {
        const char* name;
        std::exception_ptr failure;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases = {
        {"api exception with code", std::make_exception_ptr(ApiException("m", 400, QString("E1"))), QString("E1")},
        {"api exception without code", std::make_exception_ptr(ApiException("m")), std::nullopt},
        {"envelope code", failure(K::badResponse, reply(400, R"({"response": {"code": "ENV"}, "code": "TOP"})")),
         QString("ENV")},
        {"numeric envelope code, text top-level code",
         failure(K::badResponse, reply(400, R"({"response": {"code": 12}, "code": "TOP"})")), QString("TOP")},
        {"no code", failure(K::badResponse, reply(400, R"({"response": {}})")), std::nullopt},
        {"text body", failure(K::badResponse, textReply(400, "x")), std::nullopt},
        {"no reply", failure(K::connectionError), std::nullopt},
        {"other", std::make_exception_ptr(std::runtime_error("x")), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utils::extractErrCode(c.failure), c.expected);
    }
}

// With a 409 reply, the message and code come from the response envelope and the status from the
// reply. An ApiException passes through with its own message and status.
TEST(ApiExceptionFromFailure, TakesTextStatusAndCode) {
    const auto e = ApiException::fromFailure(
        failure(HttpFailureKind::badResponse,
                reply(409, R"({"response": {"status": "error", "message": "Dup", "code": "D"}})")));
    EXPECT_EQ(e.message(), "Dup");
    EXPECT_EQ(e.statusCode(), 409);
    EXPECT_EQ(e.code(), QString("D"));

    const auto same = ApiException::fromFailure(std::make_exception_ptr(ApiException("x", 1, QString("c"))));
    EXPECT_EQ(same.message(), "x");
    EXPECT_EQ(same.statusCode(), 1);

    // A read error becomes an ApiException with the error's text and no status, since no HTTP
    // reply exists to take one from.
    const auto conversion = ApiException::fromFailure(std::make_exception_ptr(json::JsonReadError("$.data: bad")));
    EXPECT_EQ(conversion.message(), "$.data: bad");
    EXPECT_FALSE(conversion.statusCode().has_value());
}

}  // namespace
