// The stand-in's result workbook: the same scan gives the same bytes, so a
// saved export can be compared with a second download of it.
#include <gtest/gtest.h>

#include "audit/xlsx_export.h"

using namespace stocura::standin;

namespace {

TEST(XlsxExport, TheCreationTimeAloneDecidesTheStamp) {
    const std::vector<std::string> headers{"Stock code", "RFID code", "Status"};
    const std::vector<std::vector<std::string>> rows{{"STK-0001", "E1", "matched"}, {"STK-0002", "E2", "missing"}};
    const std::vector<std::string> unknown{"AA"};
    const std::string first = writeResultWorkbook(headers, rows, unknown, 1700000000);
    EXPECT_EQ(first.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(writeResultWorkbook(headers, rows, unknown, 1700000000), first);
    EXPECT_NE(writeResultWorkbook(headers, rows, unknown, 1700086400), first);
}

}  // namespace
