#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stocura::standin {

// A workbook with the sheet "Results" (a header row, then one row per stock
// of the scan) and the sheet "Unknown RFIDs" (one code per row), as bytes.
// The workbook's creation time is `createdSeconds` (since the epoch), so the
// same scan always gives the same bytes.
std::string writeResultWorkbook(const std::vector<std::string>& headers,
                                const std::vector<std::vector<std::string>>& rows,
                                const std::vector<std::string>& unknownCodes, std::int64_t createdSeconds);

}  // namespace stocura::standin
