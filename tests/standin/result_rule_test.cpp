// The stand-in's result rule: a selection of a stock list and the codes read
// give matched, missing, exceeded and unknown, by group and location.
#include <gtest/gtest.h>

#include <map>

#include "audit/result_rule.h"
#include "audit/selection.h"

using namespace stocura::standin;

namespace {

// Rings: R1, R2 in Showcase A; Necklaces: N1 in Showcase A, N2 in Showcase B;
// X1 has no group or location; E1 has no RFID code.
std::vector<StockRow> stockList() {
    // Group 1 is named "Rings" and any other group "Necklaces". Location 10 is "Showcase A" and
    // any other "Showcase B". The single additional "name" column is the text a keyword selection
    // searches, e.g. "GOLD" finds R1 and N2.
    auto stock = [](std::int64_t id, const char* rfid, const char* code, std::optional<std::int64_t> group,
                    std::optional<std::int64_t> location, const char* name) {
        StockRow row;
        row.id = id;
        row.rfid = rfid;
        row.code = code;
        row.groupId = group;
        if (group) row.groupName = *group == 1 ? "Rings" : "Necklaces";
        row.locationId = location;
        if (location) row.locationName = *location == 10 ? "Showcase A" : "Showcase B";
        row.additional = {{"name", name}};
        return row;
    };
    return {stock(1, "E2801", "R1", 1, 10, "Gold ring"),
            stock(2, "E2802", "R2", 1, 10, "Silver ring"),
            stock(3, "E2803", "N1", 2, 10, "Pearl necklace"),
            stock(4, "E2804", "N2", 2, 20, "Gold chain"),
            stock(5, "E2805", "X1", std::nullopt, std::nullopt, "Loose stone"),
            stock(6, "", "E1", 1, 20, "Untagged ring")};
}

// selection decides which stocks are expected, and reads are the codes passed as read. statuses
// gives the status text per stock code, and a stock with no result item is left out of it. unknown
// lists the reads that match no stock's RFID code.
struct RuleCase {
    const char* name;
    Selection selection;
    std::vector<std::string> reads;
    std::map<std::string, std::string> statuses;  // stock code -> status; absent: not listed
    std::vector<std::string> unknown;
};

TEST(ResultRule, SelectionAndReadsGiveTheFourStatuses) {
    // For example, "one group" selects group 1, so R1, R2 and E1 are expected. The read E2801
    // matches R1, while E2804 and E2805 belong to unselected stocks and so are exceeded. R2 and E1
    // are missing, and N1 was neither selected nor read, so it gets no item. In the trimming case,
    // " e2801 " and "E2801" both match R1, "abc" and " ABC" give a single unknown "abc", and blank
    // reads are dropped.
    const std::vector<RuleCase> cases = {
        {"whole list, some read",
         {},
         {"E2801", "E2803", "FFFF"},
         {{"R1", "matched"},
          {"R2", "missing"},
          {"N1", "matched"},
          {"N2", "missing"},
          {"X1", "missing"},
          {"E1", "missing"}},
         {"FFFF"}},
        {"one group: reads of the other group exceed",
         {{1}, {}, ""},
         {"E2801", "E2804", "E2805"},
         {{"R1", "matched"}, {"R2", "missing"}, {"E1", "missing"}, {"N2", "exceeded"}, {"X1", "exceeded"}},
         {}},
        {"one location",
         {{}, {10}, ""},
         {"E2802", "E2804"},
         {{"R1", "missing"}, {"R2", "matched"}, {"N1", "missing"}, {"N2", "exceeded"}},
         {}},
        {"group and location together",
         {{2}, {10}, ""},
         {"E2803", "E2801", "E2804"},
         {{"R1", "exceeded"}, {"N1", "matched"}, {"N2", "exceeded"}},
         {}},
        {"keyword over the shown columns, ignoring case",
         {{}, {}, "  GOLD "},
         {"E2801", "E2802"},
         {{"R1", "matched"}, {"N2", "missing"}, {"R2", "exceeded"}},
         {}},
        {"codes compared trimmed and ignoring case; unknown listed once as first read",
         {{1}, {10}, ""},
         {" e2801 ", "E2801", "abc", " ABC", "", "   "},
         {{"R1", "matched"}, {"R2", "missing"}},
         {"abc"}},
        {"nothing read", {{}, {20}, ""}, {}, {{"N2", "missing"}, {"E1", "missing"}}, {}},
        {"a selection of nothing: every known read exceeds",
         {{}, {}, "no such stock"},
         {"E2805", "ZZ"},
         {{"X1", "exceeded"}},
         {"ZZ"}},
    };
    const auto stocks = stockList();
    for (const auto& c : cases) {
        std::vector<RuleStock> ruleStocks;
        // The rule sees only each stock's RFID code and whether it is selected. Group, location
        // and keyword filtering therefore come from Selection::includes, and matching and
        // classifying come from applyResultRule.
        for (const auto& stock : stocks) ruleStocks.push_back({stock.rfid, c.selection.includes(stock)});
        const RuleOutcome outcome = applyResultRule(ruleStocks, c.reads);
        std::map<std::string, std::string> statuses;
        // item.stock is an index into ruleStocks, which has the same order as stocks. The check
        // allows equal indexes but fails if any item points back to an earlier stock.
        size_t previous = 0;
        for (const auto& item : outcome.items) {
            EXPECT_LE(previous, item.stock) << c.name << ": items keep the list order";
            previous = item.stock;
            // Keyed by stock code, so the comparison below ignores item order and checks only
            // which stocks got which status.
            statuses[stocks[item.stock].code] = statusText(item.status);
        }
        EXPECT_EQ(statuses, c.statuses) << c.name;
        EXPECT_EQ(outcome.unknown, c.unknown) << c.name;
    }
}

}  // namespace
