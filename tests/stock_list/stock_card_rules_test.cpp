// What an opened stock card shows: labels, sold-out and value rules, and the
// group chips and location search of the location pages.
#include <gtest/gtest.h>

#include "features/audit/ui/widgets/stock_list/group_chips.h"
#include "features/audit/ui/widgets/stock_list/stock_card_fields.h"
#include "support/qt_printers.h"

namespace stocura::testing {
namespace {

using namespace stock_list;

// Builds a header from UTF-8 key and name, with every other field left at its default.
StockHeader stockHeader(const char* key, const char* name) {
    StockHeader h;
    h.key = QString::fromUtf8(key);
    h.name = QString::fromUtf8(name);
    return h;
}

TEST(StockCardRules, TitleCase) {
    // Underscores, hyphens, spaces and lower-to-upper case changes all split words, and each word
    // is capitalised. Every capital starts a word, so "SKU" becomes "S K U". Leading, trailing and
    // repeated separators vanish, as in "__x__" and "a  b", and an empty key stays empty.
    const std::vector<std::pair<const char*, const char*>> table{{"product_name", "Product Name"},
                                                                 {"unitPrice", "Unit Price"},
                                                                 {"sold-out", "Sold Out"},
                                                                 {"SKU", "S K U"},
                                                                 {"iPhone", "I Phone"},
                                                                 {"__x__", "X"},
                                                                 {"a  b", "A B"},
                                                                 {"", ""}};
    // The streamed key names the failing row of the table.
    for (const auto& [key, label] : table) EXPECT_EQ(titleCase(QString::fromUtf8(key), {}), label) << key;
    // A header whose key matches (ignoring case) gives its name; an empty name falls back.
    EXPECT_EQ(titleCase("brand", {stockHeader("Brand", "Make")}), "Make");
    // An empty header name does not override the key; the title-cased key is used instead.
    EXPECT_EQ(titleCase("brand", {stockHeader("Brand", "")}), "Brand");
    // A header without a key matches nothing, so its name "Nope" is never used.
    StockHeader keyless;
    keyless.name = "Nope";
    EXPECT_EQ(titleCase("x_y", {keyless}), "X Y");
}

TEST(StockCardRules, SoldOutKeysAndValues) {
    // Case and separators are ignored and a prefix such as "IS-" is allowed. Word order still
    // matters, so "out sold" fails, and "sold" alone is not enough.
    for (const char* key : {"Sold Out", "sold_out", "IS-SOLD-OUT", "soldout"}) EXPECT_TRUE(isSoldoutKey(key)) << key;
    for (const char* key : {"sold", "out sold"}) EXPECT_FALSE(isSoldoutKey(key)) << key;
    // Only null and whitespace-only strings count as having no value. Zero, false and empty arrays
    // or objects all count as values.
    EXPECT_FALSE(hasValue(json::Json()));
    EXPECT_FALSE(hasValue(json::Json("   ")));
    for (const json::Json& v :
         {json::Json(0), json::Json(false), json::Json::array(), json::Json::object(), json::Json("x")})
        EXPECT_TRUE(hasValue(v)) << v.dump();
    // A missing or blank value shows an em dash (U+2014). Other values show as compact JSON text,
    // except that strings appear unquoted and keep non-ASCII letters.
    EXPECT_EQ(valueText(json::Json()), "\u2014");
    EXPECT_EQ(valueText(json::Json(" ")), "\u2014");
    EXPECT_EQ(valueText(json::Json(0)), "0");
    EXPECT_EQ(valueText(json::Json(false)), "false");
    EXPECT_EQ(valueText(json::parse("[1,\"a\"]")), "[1,\"a\"]");
    EXPECT_EQ(valueText(json::Json("Grüße")), "Grüße");
}

std::vector<std::string> keysOf(const std::vector<CardField>& fields) {
    std::vector<std::string> out;
    // Each field is rendered as key=shown text, in the order given, so expectations check both the
    // order and the displayed value.
    for (const auto& f : fields) out.push_back(f.first.toStdString() + "=" + valueText(f.second).toStdString());
    return out;
}

TEST(StockCardRules, OtherFields) {
    StockItem s;
    s.coreData.code = "C";
    s.coreData.rfid = "R";
    s.coreData.image = "http://i";
    s.coreData.group = "Drinks";
    s.coreData.location = "  ";
    s.coreData.soldout = "no";
    // The core group "Drinks" outranks the column "group". The blank core location, the blank
    // column and the core code, RFID and image never appear, while zero and false stay.
    s.additionalData = json::parse(R"({"group": "Other", "brand": "X", "blank": "  ", "zero": 0, "off": false})");
    using V = std::vector<std::string>;
    // No sold-out column in the additional data: no sold-out field; the core group wins.
    EXPECT_EQ(keysOf(otherFields(s, {}, false)), (V{"group=Drinks", "brand=X", "zero=0", "off=false"}));

    // A sold-out column makes the core sold-out value show as "soldout=no", placed before the
    // column itself.
    s.additionalData = json::parse(R"({"Sold Out": "yes", "brand": "X"})");
    EXPECT_EQ(keysOf(otherFields(s, {}, false)), (V{"group=Drinks", "soldout=no", "Sold Out=yes", "brand=X"}));
    // The third argument set to true removes both sold-out entries.
    EXPECT_EQ(keysOf(otherFields(s, {}, true)), (V{"group=Drinks", "brand=X"}));
    // The second argument names keys to leave out, which removes both the core and the column
    // "group" as well as "brand".
    EXPECT_EQ(keysOf(otherFields(s, {"brand", "group"}, false)), (V{"soldout=no", "Sold Out=yes"}));

    // A core field without a value gives way to the column of the same key.
    s.coreData.group.reset();
    // With the core group reset and the core location blank, both are taken from the columns of
    // the same key.
    s.additionalData = json::parse(R"({"group": "Col", "location": "Back"})");
    EXPECT_EQ(keysOf(otherFields(s, {}, false)), (V{"group=Col", "location=Back"}));

    StockItem bare;
    bare.additionalData = json::parse(R"({"x": " "})");
    // An item with only a blank column gives no fields.
    EXPECT_TRUE(otherFields(bare, {}, false).empty());
}

// Builds a location whose group is optional; ungrouped is the default.
StockLocation stockLocation(int id, const char* name, std::optional<NamedEntity> group = std::nullopt) {
    StockLocation l;
    l.id = id;
    l.name = QString::fromUtf8(name);
    l.group = std::move(group);
    return l;
}

std::vector<int> locationIdsOf(const std::vector<StockLocation>& ls) {
    std::vector<int> out;
    for (const auto& l : ls) out.push_back(l.id);
    return out;
}

TEST(StockCardRules, GroupChipsAndVisibleLocations) {
    // Groups 1 and 2 each get one chip, after the "All" chip that has no id. Group 2 keeps
    // "Bravo", the name from the first location seen, not "Bravo2". Because location 3 has no
    // group, an "Ungrouped" chip with id -1 comes last.
    const std::vector<StockLocation> ls{stockLocation(1, "A", NamedEntity{2, "Bravo"}),
                                        stockLocation(2, "B", NamedEntity{1, "alpha"}), stockLocation(3, "C"),
                                        stockLocation(4, "D", NamedEntity{2, "Bravo2"})};
    const std::vector<GroupChip> expected{{std::nullopt, "All"}, {1, "alpha"}, {2, "Bravo"}, {-1, "Ungrouped"}};
    EXPECT_EQ(buildGroupChips(ls), expected);
    // With no locations, only the "All" chip remains.
    EXPECT_EQ(buildGroupChips({}), (std::vector<GroupChip>{{std::nullopt, "All"}}));
    // No chip shows every location, -1 shows only the ungrouped one, and an id shows that group's
    // locations in list order.
    EXPECT_EQ(locationIdsOf(visibleLocations(ls, std::nullopt)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(locationIdsOf(visibleLocations(ls, -1)), (std::vector<int>{3}));
    EXPECT_EQ(locationIdsOf(visibleLocations(ls, 2)), (std::vector<int>{1, 4}));
    EXPECT_EQ(locationIdsOf(visibleLocations(ls, 77)), (std::vector<int>{1, 2, 3, 4}));  // a chip that went: all
}

TEST(StockCardRules, LocationSearchMatchesNamesOnly) {
    const std::vector<StockLocation> ls{stockLocation(1, "Main Store"), stockLocation(2, "STOCK ROOM"), stockLocation(3, "S-tore"),
                                        stockLocation(4, "Shelf", NamedEntity{9, "sto"})};
    // The query is trimmed and matched case-insensitively against names only. "S-tore" does not
    // match because of the hyphen, and the group name "sto" of Shelf is not searched.
    EXPECT_EQ(locationIdsOf(searchLocations(ls, " sto ")), (std::vector<int>{1, 2}));
    // A whitespace-only query gives no locations, not all of them.
    EXPECT_TRUE(searchLocations(ls, "   ").empty());
}

}  // namespace
}  // namespace stocura::testing
