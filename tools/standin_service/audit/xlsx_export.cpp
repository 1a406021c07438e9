/*
 * Builds the scan-result workbook with libxlsxwriter in a temporary file, then reads that file
 * back and returns its bytes as a string. TemporaryFile owns the path for the length of
 * writeResultWorkbook, and its destructor deletes the file whether the write succeeds or throws.
 */
#include "audit/xlsx_export.h"

#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "security/secrets.h"

namespace stocura::standin {

namespace {
// libxlsxwriter 1.1.4 writes to a file only: a private temporary one.
class TemporaryFile {
public:
    TemporaryFile()
        : path_(std::filesystem::temp_directory_path() / ("stocura-standin-export-" + randomHex(12) + ".xlsx")) {}
    // Removal errors go into the error_code overload, so the destructor never throws, including
    // while unwinding from a failed write.
    ~TemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes the cells left to right from column 0; a null format leaves them in the default style.
void writeRow(lxw_worksheet* sheet, lxw_row_t row, const std::vector<std::string>& cells, lxw_format* format) {
    for (size_t column = 0; column < cells.size(); ++column)
        worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), cells[column].c_str(), format);
}
}  // namespace

std::string writeResultWorkbook(const std::vector<std::string>& headers,
                                const std::vector<std::vector<std::string>>& rows,
                                const std::vector<std::string>& unknownCodes, std::int64_t createdSeconds) {
    TemporaryFile file;
    lxw_workbook* workbook = workbook_new(file.path().c_str());
    if (!workbook) throw std::runtime_error("export: cannot create the workbook");
    // Without a creation time the library stamps the current one.
    lxw_doc_properties properties{};
    properties.created = static_cast<time_t>(createdSeconds);
    workbook_set_properties(workbook, &properties);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_worksheet* results = workbook_add_worksheet(workbook, "Results");
    writeRow(results, 0, headers, bold);
    for (size_t i = 0; i < rows.size(); ++i) writeRow(results, static_cast<lxw_row_t>(i + 1), rows[i], nullptr);
    // Sets width 20 on columns 0 through the last header. With no headers the range is column 0
    // alone, which keeps the unsigned headers.size() - 1 from wrapping around.
    worksheet_set_column(results, 0, static_cast<lxw_col_t>(headers.empty() ? 0 : headers.size() - 1), 20, nullptr);
    lxw_worksheet* unknown = workbook_add_worksheet(workbook, "Unknown RFIDs");
    writeRow(unknown, 0, {"RFID code"}, bold);
    for (size_t i = 0; i < unknownCodes.size(); ++i)
        writeRow(unknown, static_cast<lxw_row_t>(i + 1), {unknownCodes[i]}, nullptr);
    worksheet_set_column(unknown, 0, 0, 30, nullptr);
    // The library writes the workbook to disk only at close, and close also frees the workbook.
    // The file is therefore read only after a close that succeeded.
    if (workbook_close(workbook) != LXW_NO_ERROR) throw std::runtime_error("export: cannot write the workbook");
    // Reads the whole file in binary mode into the string; the TemporaryFile destructor deletes
    // the file after the bytes are returned.
    std::ifstream in(file.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace stocura::standin
