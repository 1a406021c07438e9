#pragma once

#include <string>
#include <vector>

namespace stocura::standin {

// A workbook with the sheet "Results" (a header row, then one row per stock
// of the scan) and the sheet "Unknown RFIDs" (one code per row), as bytes.
std::string writeResultWorkbook(const std::vector<std::string>& headers,
                                const std::vector<std::vector<std::string>>& rows,
                                const std::vector<std::string>& unknownCodes);

}  // namespace stocura::standin
