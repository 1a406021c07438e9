#include "features/audit/provider/scan/read_result_table.h"

#include <gtest/gtest.h>

#include <string>

namespace stocura::testing {
namespace {

// Distinct for distinct i at one length (decimal digits padded with A).
std::string codeOf(int i, std::size_t digits) {
    std::string text = std::to_string(i);
    text.insert(0, digits - text.size(), 'A');
    return text;
}

std::size_t lengthOf(int i) { return std::size_t(5 + i % 20); }  // 5..24 digits

HexKey keyOf(const std::string& code) {
    HexKey key;
    EXPECT_TRUE(HexKey::fromText(code, key)) << code;
    return key;
}

// Marks share a word with the result and the length of a code: setting,
// keeping them while the table grows and wiping them must leave results and
// lookups of other codes alone.
TEST(ReadResultTable, MarksLiveBesideResults) {
    ReadResultTable table;
    constexpr int kCodes = 3000;  // several rounds of growth
    const std::uint32_t largeResult = (1u << 22) + 5;
    for (int i = 0; i < kCodes; ++i) {
        const std::string code = codeOf(i, lengthOf(i));
        table.insert(code, i == 7 ? largeResult : std::uint32_t(i) * 1000u);
        if (i % 3 == 0) table.setMark(code, std::uint32_t(1 + i % ReadResultTable::kMaxMark));
    }
    const std::string longCode = codeOf(1, 30);
    table.insert(longCode, 42);
    table.setMark(longCode, 5);
    table.setMark(std::string_view("FFFF"), 9);  // not held: nothing happens

    for (int i = 0; i < kCodes; ++i) {
        SCOPED_TRACE(i);
        const ReadResultTable::Entry entry = table.lookup(keyOf(codeOf(i, lengthOf(i))));
        if (i == 7) {
            EXPECT_EQ(entry.result, largeResult);
            EXPECT_EQ(entry.mark, 0u) << "results too large for a slot carry no mark";
            continue;
        }
        EXPECT_EQ(entry.result, std::uint32_t(i) * 1000u);
        EXPECT_EQ(entry.mark, i % 3 == 0 ? std::uint32_t(1 + i % ReadResultTable::kMaxMark) : 0u);
    }
    EXPECT_EQ(table.lookup(keyOf(longCode)).result, 42u);
    EXPECT_EQ(table.lookup(keyOf(longCode)).mark, 0u);
    EXPECT_EQ(table.find(std::string_view("FFFF")), ReadResultTable::kNone);

    table.setMark(codeOf(3, lengthOf(3)), 0);
    EXPECT_EQ(table.lookup(keyOf(codeOf(3, lengthOf(3)))).mark, 0u);
    table.clearMarks();
    for (int i = 0; i < kCodes; ++i) {
        const ReadResultTable::Entry entry = table.lookup(keyOf(codeOf(i, lengthOf(i))));
        EXPECT_EQ(entry.mark, 0u);
        EXPECT_EQ(entry.result, i == 7 ? largeResult : std::uint32_t(i) * 1000u);
    }
}

}  // namespace
}  // namespace stocura::testing
