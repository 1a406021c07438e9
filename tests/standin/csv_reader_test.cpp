// The stand-in's CSV reader and the column titles it keeps.
#include <gtest/gtest.h>

#include "import/csv_reader.h"
#include "import/stock_import.h"

using namespace stocura::standin;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One table-driven case: the raw bytes handed to readCsv, the header row and data rows it must
// return, and a name printed with any failure so the failing case can be found.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> headers;
    Rows rows;
};

// Each case covers one convention: LF, CRLF and CR-only line ends, quoted cells holding commas,
// doubled quotes and line breaks, a leading byte-order mark dropped from the first title, blank
// rows and rows of blank cells skipped, and ragged rows. Short rows are padded with empty cells. A
// long row widens every row and names the new columns by position, so four cells under two titles
// give "Column 3" and "Column 4".
TEST(CsvReader, ReadsWhatSpreadsheetsWrite) {
    const std::vector<ReadCase> cases = {
        {"plain, LF", "a,b\n1,2\n3,4\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        {"CRLF and no final line end", "a,b\r\n1,2\r\n3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        {"CR only", "a,b\r1,2\r", {"a", "b"}, {{"1", "2"}}},
        {"quotes with commas, doubled quotes and a line break",
         "code,name\n1,\"Ring, \"\"gold\"\"\nsecond line\"\n",
         {"code", "name"},
         {{"1", "Ring, \"gold\"\nsecond line"}}},
        {"byte-order mark", "\xEF\xBB\xBFRFID code,Stock code\nE1,S1\n", {"RFID code", "Stock code"}, {{"E1", "S1"}}},
        {"blank lines and rows of empty cells skipped",
         "\n\na,b\n\n1,2\n,\n  , \n3,4\n\n",
         {"a", "b"},
         {{"1", "2"}, {"3", "4"}}},
        {"short rows padded", "a,b,c\n1\n1,2\n", {"a", "b", "c"}, {{"1", "", ""}, {"1", "2", ""}}},
        {"long rows widen the table",
         "a,b\n1,2,3,4\n5,6\n",
         {"a", "b", "Column 3", "Column 4"},
         {{"1", "2", "3", "4"}, {"5", "6", "", ""}}},
        {"Myanmar text", "အမည်,code\nလက်စွပ်,1\n", {"အမည်", "code"}, {{"လက်စွပ်", "1"}}},
        {"empty quoted cells", "a,b\n\"\",\"x\"\n", {"a", "b"}, {{"", "x"}}},
    };
    for (const auto& c : cases) {
        const CsvTable table = readCsv(c.bytes);
        EXPECT_EQ(table.headers, c.headers) << c.name;
        EXPECT_EQ(table.rows, c.rows) << c.name;
    }
}

// Each input must throw CsvError with exactly the paired text. Empty input, blank rows and a lone
// byte-order mark lack a header row. A header with only blank rows after it lacks stock rows. An
// unclosed quote and the two byte sequences are reported as unreadable.
TEST(CsvReader, RefusesWhatIsNoStockList) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "The file has no header row."},
        {"\n\n , \n", "The file has no header row."},
        {"\xEF\xBB\xBF", "The file has no header row."},
        {"a,b\n", "The file has no stock rows."},
        {"a,b\n\n,\n", "The file has no stock rows."},
        {"a,b\n\"unclosed,2\n", "The file is not a readable CSV file."},
        {std::string("PK\x03\x04\x14\x00\x06\x00", 8), "The file is not a readable CSV file."},
        {"a,b\n\xC3\x28,1\n", "The file is not a readable CSV file."},
    };
    for (const auto& [bytes, message] : cases) {
        try {
            readCsv(bytes);
            // Reaching this line means readCsv accepted the input. The failure is recorded and the
            // loop goes on; an exception other than CsvError is not caught and ends the test.
            ADD_FAILURE() << "read: " << bytes;
        } catch (const CsvError& error) {
            EXPECT_STREQ(error.what(), message) << bytes;
        }
    }
}

// Tracing the input: " Price " trims to "Price"; the second "Price" becomes "Price (2)"; ""
// becomes "Column 3" from its 1-based position; the third "Price" becomes "Price (3)"; "  " trims
// to empty and becomes "Column 5".
TEST(CsvReader, ColumnTitlesAreTrimmedNamedAndNumbered) {
    EXPECT_EQ(normaliseHeaders({" Price ", "Price", "", "Price", "  "}),
              (std::vector<std::string>{"Price", "Price (2)", "Column 3", "Price (3)", "Column 5"}));
}

}  // namespace
