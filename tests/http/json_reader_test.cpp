// Strict reading of reply JSON: every typed getter against real JSON text.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/data/json/json_reader.h"
#include "support/qt_printers.h"

using namespace stocura::json;

namespace {

// One getter applied to the key "v" of {"v": <value>}; returns the result as
// text ("none" for an absent optional) or throws JsonReadError.
using Getter = std::function<std::string(const ObjectReader&)>;

// The optional overload is declared ahead of the plain overloads, and its definition unwraps and
// calls show on the inner value.
template <class T>
std::string show(const std::optional<T>& v);
std::string show(int v) { return std::to_string(v); }
std::string show(std::int64_t v) { return std::to_string(v); }
// std::to_string prints six decimals, so 2 shows as "2.000000", which is the form the double rows
// expect.
std::string show(double v) { return std::to_string(v); }
std::string show(bool v) { return v ? "true" : "false"; }
// Texts are quoted, so the empty text shows as "''" and cannot be confused with "none".
std::string show(const QString& v) { return "'" + v.toStdString() + "'"; }
template <class T>
std::string show(const std::optional<T>& v) {
    return v ? show(*v) : std::string("none");
}

// Rows name their getter by key. at() throws for a name missing from this map, so a misspelt row
// fails rather than passing silently.
const std::map<std::string, Getter> kGetters = {
    {"requiredInt", [](const ObjectReader& r) { return show(r.requiredInt("v")); }},
    {"optionalInt", [](const ObjectReader& r) { return show(r.optionalInt("v")); }},
    {"requiredInt64", [](const ObjectReader& r) { return show(r.requiredInt64("v")); }},
    {"requiredNumberAsInt", [](const ObjectReader& r) { return show(r.requiredNumberAsInt("v")); }},
    {"optionalNumberAsInt", [](const ObjectReader& r) { return show(r.optionalNumberAsInt("v")); }},
    {"requiredDouble", [](const ObjectReader& r) { return show(r.requiredDouble("v")); }},
    {"optionalDouble", [](const ObjectReader& r) { return show(r.optionalDouble("v")); }},
    {"requiredString", [](const ObjectReader& r) { return show(r.requiredString("v")); }},
    {"optionalString", [](const ObjectReader& r) { return show(r.optionalString("v")); }},
    {"optionalStringOf", [](const ObjectReader& r) { return show(r.optionalStringOf("v")); }},
    {"requiredBool", [](const ObjectReader& r) { return show(r.requiredBool("v")); }},
    {"optionalBool", [](const ObjectReader& r) { return show(r.optionalBool("v")); }},
};

// One parameter of the getter suite: a getter name, a whole JSON text, and the expected outcome.
struct Case {
    std::string getter;
    std::string body;      // whole JSON text
    std::string expected;  // result text, or "!" followed by a part of the error message
};

// Lets googletest print a failing parameter as the getter and the body instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.getter << " on " << c.body; }

class JsonGetterTest : public ::testing::TestWithParam<Case> {};

// A row whose expected text starts with "!" must throw. The message must then name the path "$.v"
// and contain the text after the "!". Any other row must return exactly the expected text.
TEST_P(JsonGetterTest, ReadsOrFailsWithPath) {
    const Case& c = GetParam();
    const Json body = parse(c.body);
    const ObjectReader reader(body);
    // rfind with position 0 only matches at the start, so this line is a starts-with test.
    if (c.expected.rfind('!', 0) == 0) {
        try {
            kGetters.at(c.getter)(reader);
            // FAIL returns from the test body, so a getter that does not throw skips the message
            // checks.
            FAIL() << "expected a failure";
        } catch (const JsonReadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("$.v"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected.substr(1)), std::string::npos) << message;
        }
    } else {
        EXPECT_EQ(kGetters.at(c.getter)(reader), c.expected);
    }
}

// Integers must have no fraction and no exponent, so 7.0 and 7e0 fail. The int range ends at
// 2147483647: one more fails, and so does -2147483649. 9007199254740993 is 2^53 + 1, which a
// double cannot hold, and it must be read exactly as int64. NumberAsInt truncates toward zero, so
// 7.9 gives 7 and -7.9 gives -7. optionalStringOf gives the text of any scalar.
INSTANTIATE_TEST_SUITE_P(
    Getters, JsonGetterTest,
    ::testing::Values(
        // Integers: a number without fraction or exponent.
        Case{"requiredInt", R"({"v": 7})", "7"}, Case{"requiredInt", R"({"v": -3})", "-3"},
        Case{"requiredInt", R"({"v": 7.0})", "!expected an integer, found decimal number"},
        Case{"requiredInt", R"({"v": 7e0})", "!expected an integer"},
        Case{"requiredInt", R"({"v": "7"})", "!expected an integer, found string"},
        Case{"requiredInt", R"({"v": true})", "!expected an integer, found boolean"},
        Case{"requiredInt", R"({})", "!required key is missing"},
        Case{"requiredInt", R"({"v": null})", "!required key is null"},
        Case{"requiredInt", R"({"v": 2147483648})", "!out of range"},
        Case{"requiredInt", R"({"v": -2147483649})", "!out of range"},
        Case{"requiredInt", R"({"v": 2147483647})", "2147483647"}, Case{"optionalInt", R"({})", "none"},
        Case{"optionalInt", R"({"v": null})", "none"}, Case{"optionalInt", R"({"v": 0})", "0"},
        Case{"optionalInt", R"({"v": 1.5})", "!expected an integer"},
        Case{"requiredInt64", R"({"v": 9007199254740993})", "9007199254740993"},
        Case{"requiredInt64", R"({"v": 1.0})", "!expected an integer"},
        Case{"requiredInt64", R"({"v": 18446744073709551615})", "!out of range"},
        // Any number turned into an integer (truncated).
        Case{"requiredNumberAsInt", R"({"v": 7})", "7"}, Case{"requiredNumberAsInt", R"({"v": 7.9})", "7"},
        Case{"requiredNumberAsInt", R"({"v": -7.9})", "-7"}, Case{"requiredNumberAsInt", R"({"v": 3.0})", "3"},
        Case{"requiredNumberAsInt", R"({"v": 1e300})", "!out of range"},
        Case{"requiredNumberAsInt", R"({"v": "7"})", "!expected a number, found string"},
        Case{"requiredNumberAsInt", R"({"v": null})", "!required key is null"},
        Case{"optionalNumberAsInt", R"({"v": 4.2})", "4"}, Case{"optionalNumberAsInt", R"({})", "none"},
        Case{"optionalNumberAsInt", R"({"v": []})", "!expected a number, found array"},
        Case{"requiredDouble", R"({"v": 2})", "2.000000"}, Case{"requiredDouble", R"({"v": 2.5})", "2.500000"},
        Case{"requiredDouble", R"({"v": "2.5"})", "!expected a number"},
        Case{"optionalDouble", R"({"v": null})", "none"},
        Case{"optionalDouble", R"({"v": false})", "!expected a number"},
        // Texts, including non-ASCII.
        Case{"requiredString", R"({"v": "abc"})", "'abc'"}, Case{"requiredString", R"({"v": "မင်္ဂလာပါ"})", "'မင်္ဂလာပါ'"},
        Case{"requiredString", R"({"v": ""})", "''"},
        Case{"requiredString", R"({"v": 5})", "!expected a text, found integer"},
        Case{"requiredString", R"({"v": {}})", "!expected a text, found object"},
        Case{"requiredString", R"({})", "!required key is missing"}, Case{"optionalString", R"({"v": null})", "none"},
        Case{"optionalString", R"({"v": 1})", "!expected a text"},
        // Text form of anything.
        Case{"optionalStringOf", R"({"v": "x"})", "'x'"}, Case{"optionalStringOf", R"({"v": 12})", "'12'"},
        Case{"optionalStringOf", R"({"v": 1.5})", "'1.5'"}, Case{"optionalStringOf", R"({"v": true})", "'true'"},
        Case{"optionalStringOf", R"({"v": null})", "none"}, Case{"optionalStringOf", R"({})", "none"},
        // Booleans.
        Case{"requiredBool", R"({"v": false})", "false"},
        Case{"requiredBool", R"({"v": 0})", "!expected a boolean, found integer"},
        Case{"requiredBool", R"({"v": "true"})", "!expected a boolean"},
        Case{"requiredBool", R"({"v": null})", "!required key is null"}, Case{"optionalBool", R"({"v": true})", "true"},
        Case{"optionalBool", R"({})", "none"}, Case{"optionalBool", R"({"v": 1})", "!expected a boolean"}));

// A record read through the shared object element reader. A non-integer id makes it fail with its
// path.
struct Item {
    int id;
    QString name;
    static Item read(const ObjectReader& r) { return {r.requiredInt("id"), r.requiredString("name")}; }
};

// The second item's id of 2.0 must fail. The message carries the full path, with the list index,
// as $.data.items[1].id.
TEST(JsonReader, NestedObjectsAndListsCarryTheirPathIntoMessages) {
    const Json body = parse(R"({"data": {"items": [{"id": 1, "name": "a"}, {"id": 2.0, "name": "b"}]}})");
    const ObjectReader root(body);
    try {
        root.requiredObject<std::vector<Item>>("data", [](const ObjectReader& data) {
            return data.requiredList<Item>("items", objectElement<Item>(&Item::read));
        });
        FAIL() << "expected a failure";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(e.what(), "$.data.items[1].id: expected an integer, found decimal number");
    }
}

// Lists keep the order of the text, so [3, 1, 2] stays 3, 1, 2. optionalList gives no value for an
// absent key.
TEST(JsonReader, ListsReadInOrder) {
    const Json body = parse(R"({"ids": [3, 1, 2], "names": ["x", "y"], "items": [{"id": 9, "name": "n"}]})");
    const ObjectReader r(body);
    EXPECT_EQ(r.requiredList<int>("ids", intElement), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(r.requiredList<QString>("names", stringElement), (std::vector<QString>{"x", "y"}));
    const auto items = r.requiredList<Item>("items", objectElement<Item>(&Item::read));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, 9);
    EXPECT_FALSE(r.optionalList<int>("absent", intElement).has_value());
}

// Each wrong shape gives an exact message. A bad element is named by its index, so [1, "2"] fails
// at $.ids[1].
TEST(JsonReader, ListAndObjectShapeFailures) {
    struct ShapeCase {
        const char* body;
        std::function<void(const ObjectReader&)> read;
        const char* message;
    };
    const std::vector<ShapeCase> cases = {
        {R"({"ids": {}})", [](const ObjectReader& r) { r.requiredList<int>("ids", intElement); },
         "$.ids: expected a list, found object"},
        {R"({"ids": null})", [](const ObjectReader& r) { r.requiredList<int>("ids", intElement); },
         "$.ids: required key is null"},
        {R"({"ids": [1, "2"]})", [](const ObjectReader& r) { r.requiredList<int>("ids", intElement); },
         "$.ids[1]: expected an integer, found string"},
        {R"({"ids": "x"})", [](const ObjectReader& r) { r.optionalList<int>("ids", intElement); },
         "$.ids: expected a list, found string"},
        {R"({"o": []})", [](const ObjectReader& r) { r.requiredObject<Item>("o", &Item::read); },
         "$.o: expected an object, found array"},
        {R"({"o": 3})", [](const ObjectReader& r) { r.optionalObject<Item>("o", &Item::read); },
         "$.o: expected an object, found integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const Json body = parse(c.body);
        try {
            c.read(ObjectReader(body));
            ADD_FAILURE() << "expected a failure";
        } catch (const JsonReadError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// An unclosed object, an empty text, single quotes, a trailing comma, and a misspelt literal all
// throw.
TEST(JsonReader, MalformedTextAndNonObjectRoots) {
    for (const char* text : {"{\"a\": 1", "", "{'a': 1}", "[1,]", "{\"a\": tru}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parse(std::string(text)), JsonReadError);
    }
    // The loop above already requires the throw. This block checks only that the message starts
    // with "malformed JSON".
    try {
        parse(std::string("{\"a\": 1"));
    } catch (const JsonReadError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("malformed JSON", 0), 0u) << e.what();
    }
    // An array is valid JSON and parses, but ObjectReader refuses any root that is not an object.
    const Json array = parse(std::string("[1]"));
    EXPECT_THROW(ObjectReader{array}, JsonReadError);
}

// Keys come back in the order of the text, zeta before alpha, and not sorted.
TEST(JsonReader, KeyOrderOfTheTextIsKept) {
    const Json body = parse(std::string(R"({"zeta": 1, "alpha": 2, "mid": 3})"));
    std::vector<std::string> keys;
    for (const auto& [k, v] : body.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
}

// contains is true for a key whose value is null, while has is false for it. An absent key
// satisfies neither.
TEST(JsonReader, PresenceChecksTellNullFromAbsent) {
    const Json body = parse(std::string(R"({"n": null, "v": 1})"));
    const ObjectReader r(body);
    EXPECT_TRUE(r.contains("n"));
    EXPECT_FALSE(r.has("n"));
    EXPECT_TRUE(r.has("v"));
    EXPECT_FALSE(r.contains("x"));
}

}  // namespace
