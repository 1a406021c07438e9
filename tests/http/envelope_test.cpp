// Reply envelopes, validation-error bodies and the exception type.
#include <gtest/gtest.h>

#include "core/data/models/api_response.h"
#include "core/data/models/validation_error_response.h"
#include "core/error/api_exception.h"
#include "support/qt_printers.h"

using namespace stocura;
using json::Json;

namespace {

// fromJson requires an integer "id", so a missing or non-integer id fails the read.
struct Thing {
    int id = 0;
    static Thing fromJson(const json::ObjectReader& r) { return {r.requiredInt("id")}; }
};

// Whether "data" is absent or null, the payload stays empty, code stays unset, and the converter
// is never called.
TEST(ApiResponse, HeaderWithoutPayloadLeavesConverterUncalled) {
    for (const char* text : {R"({"response": {"status": "success", "message": "ok"}})",
                             R"({"response": {"status": "success", "message": "ok"}, "data": null})"}) {
        SCOPED_TRACE(text);
        int calls = 0;
        const auto r = ApiResponse<int>::fromJson(json::parse(std::string(text)), [&](const Json&, const std::string&) {
            ++calls;
            return 1;
        });
        EXPECT_EQ(r.response.status, "success");
        EXPECT_EQ(r.response.message, "ok");
        EXPECT_FALSE(r.response.code.has_value());
        EXPECT_FALSE(r.data.has_value());
        EXPECT_EQ(calls, 0);
    }
}

// listOf reads an array element by element; here the array gives two items and the code "C1" is
// kept.
TEST(ApiResponse, ListConverterReadsListsAndEmptiesOtherShapes) {
    const auto list = ApiResponse<std::vector<Thing>>::fromJson(
        json::parse(std::string(R"({"response": {"status": "success", "message": "m", "code": "C1"},
                                     "data": [{"id": 4}, {"id": 5}]})")),
        converters::listOf<Thing>());
    ASSERT_TRUE(list.data.has_value());
    ASSERT_EQ(list.data->size(), 2u);
    EXPECT_EQ((*list.data)[1].id, 5);
    EXPECT_EQ(list.response.code, QString("C1"));

    // An object where a list is expected gives an empty list, not a failure.
    const auto object = ApiResponse<std::vector<Thing>>::fromJson(
        json::parse(std::string(R"({"response": {"status": "success", "message": "m"}, "data": {"id": 4}})")),
        converters::listOf<Thing>());
    ASSERT_TRUE(object.data.has_value());
    EXPECT_TRUE(object.data->empty());
}

// Each failure message starts with the JSON path of the bad value, from $ for the root down to the
// key, followed by the reason.
TEST(ApiResponse, MalformedEnvelopesFailWithThePath) {
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {R"({"data": {}})", "$.response: required key is missing"},
        {R"({"response": null})", "$.response: required key is null"},
        {R"({"response": "ok"})", "$.response: expected an object, found string"},
        {R"({"response": {"status": 1, "message": "m"}})", "$.response.status: expected a text, found integer"},
        {R"({"response": {"status": "success"}})", "$.response.message: required key is missing"},
        {R"({"response": {"status": "success", "message": "m", "code": 5}})",
         "$.response.code: expected a text, found integer"},
        {R"({"response": {"status": "success", "message": "m"}, "data": [1]})",
         "$.data: expected an object, found array"},
        {R"({"response": {"status": "success", "message": "m"}, "data": {"id": 7.0}})",
         "$.data.id: expected an integer, found decimal number"},
        {R"([])", "$: expected an object, found array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            // record<Thing> needs "data" to be an object and reads it through Thing::fromJson,
            // which gives the $.data paths above.
            ApiResponse<Thing>::fromJson(json::parse(std::string(c.body)), converters::record<Thing>());
            ADD_FAILURE() << "expected a failure";
        } catch (const json::JsonReadError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// asReceived keeps the payload as parsed JSON; the dump keeps "b" before "a", so key order is
// preserved.
TEST(ApiResponse, PayloadAsReceivedStaysUnconverted) {
    const auto r = ApiResponse<Json>::fromJson(
        json::parse(
            std::string(R"({"response": {"status": "error", "message": "m"}, "data": [1, "x", {"b": 1, "a": 2}]})")),
        converters::asReceived());
    ASSERT_TRUE(r.data.has_value());
    EXPECT_EQ(r.data->dump(), R"([1,"x",{"b":1,"a":2}])");
    EXPECT_EQ(r.response.status, "error");
}

TEST(ResponseWrapper, WritesAndPrints) {
    const ResponseWrapper without{"success", "Done", std::nullopt};
    // A missing code is written as JSON null and printed as the word null.
    EXPECT_EQ(without.toJson().dump(), R"({"status":"success","message":"Done","code":null})");
    EXPECT_EQ(without.toString(), "ResponseWrapper(status: success, message: Done, code: null)");
    const ResponseWrapper with{"error", "No", QString("E42")};
    EXPECT_EQ(with.toJson().dump(), R"({"status":"error","message":"No","code":"E42"})");
    EXPECT_EQ(with.toString(), "ResponseWrapper(status: error, message: No, code: E42)");
}

// Only the first message of each field is used, joined by newlines in the order the server sent
// them: "zeta" before "alpha", not sorted.
TEST(ValidationErrorResponse, FormatsFirstMessageOfEachFieldInServerOrder) {
    struct Case {
        const char* body;
        const char* formatted;
    };
    const Case cases[] = {
        {R"({"errors": {"password": ["too short", "needs a digit"], "email": ["taken"]}})", "too short\ntaken"},
        {R"({"errors": {"zeta": ["z"], "alpha": ["a"]}})", "z\na"},
        {R"({})", "An unknown validation error occurred."},
        {R"({"errors": null})", "An unknown validation error occurred."},
        {R"({"errors": {}})", "An unknown validation error occurred."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const Json body = json::parse(std::string(c.body));
        EXPECT_EQ(ValidationErrorResponse::fromJson(json::ObjectReader(body)).getFormattedErrors(), c.formatted);
    }
}

TEST(ValidationErrorResponse, BadShapesFail) {
    // An array instead of an object, a string instead of a list, or a number inside the list each
    // fails while reading.
    for (const char* text : {R"({"errors": []})", R"({"errors": {"a": "x"}})", R"({"errors": {"a": [1]}})"}) {
        SCOPED_TRACE(text);
        const Json body = json::parse(std::string(text));
        EXPECT_THROW(ValidationErrorResponse::fromJson(json::ObjectReader(body)), json::JsonReadError);
    }
    // A field with an empty list reads without error, but formatting then throws, because that
    // field has no first message.
    const Json empty = json::parse(std::string(R"({"errors": {"a": []}})"));
    const auto read = ValidationErrorResponse::fromJson(json::ObjectReader(empty));
    EXPECT_THROW(read.getFormattedErrors(), json::JsonReadError);
}

TEST(ValidationErrorResponse, WritesAsHeld) {
    const Json body = json::parse(std::string(R"({"errors": {"b": ["1", "2"], "a": ["3"]}})"));
    // Fields are written back in their received order, and a default-built response writes
    // "errors" as null.
    EXPECT_EQ(ValidationErrorResponse::fromJson(json::ObjectReader(body)).toJson().dump(),
              R"({"errors":{"b":["1","2"],"a":["3"]}})");
    EXPECT_EQ(ValidationErrorResponse{}.toJson().dump(), R"({"errors":null})");
}

TEST(ApiException, TextFormIsTheMessage) {
    // what() and toString() both return the message, and the status and code are kept as given.
    const ApiException e("Empty response from server.", 500, QString("X1"));
    EXPECT_EQ(e.toString(), "Empty response from server.");
    EXPECT_STREQ(e.what(), "Empty response from server.");
    EXPECT_EQ(e.statusCode(), 500);
    EXPECT_EQ(e.code(), QString("X1"));
}

}  // namespace
