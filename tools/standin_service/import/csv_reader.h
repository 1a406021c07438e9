#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace stocura::standin {

// A stock list read from CSV: the header row and the data rows, every row
// as long as the header row.
struct CsvTable {
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
};

// A file that cannot be taken as a stock list; what() is the user's text.
class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// RFC 4180 with what spreadsheets write: fields in double quotes (with ""
// for a quote, line breaks inside), CRLF, LF or CR line ends, a UTF-8 byte
// order mark. Rows whose cells are all blank are skipped. A shorter row is
// padded with empty cells; a longer row widens the table, its extra columns
// titled "Column <n>". Throws CsvError for text that is not UTF-8, binary
// data, an unclosed quote, no header row or no data row.
CsvTable readCsv(std::string_view bytes);

}  // namespace stocura::standin
