/*
 * Parses uploaded CSV bytes into a header row and padded data rows. readCsv strips a UTF-8 byte
 * order mark, checks the bytes as UTF-8, and splits them into records with a small quote-aware
 * state machine. It then drops blank records and squares the table.
 */
#include "import/csv_reader.h"

#include <algorithm>

namespace stocura::standin {

namespace {
const char* const kUnreadable = "The file is not a readable CSV file.";

// Rejects NUL bytes (so binary data fails), stray continuation bytes, lead bytes C0 and C1, lead
// bytes above F4, and sequences cut short by the end of the text. Every continuation byte must
// have the 10xxxxxx pattern.
bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The c >= 0xC2 test excludes C0 and C1, which can only begin overlong two-byte forms.
        if ((c & 0xE0) == 0xC0 && c >= 0xC2)
            extra = 1;
        else if ((c & 0xF0) == 0xE0)
            extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

bool isBlank(const std::vector<std::string>& record) {
    return std::all_of(record.begin(), record.end(),
                       [](const std::string& cell) { return cell.find_first_not_of(" \t") == std::string::npos; });
}

// fieldStarted records that the current field already has content, so a quote opens quoting only
// at the start of a field. A quote in the middle, as in ab"c, is kept as a plain character.
// Characters after a closing quote are appended to the same field.
std::vector<std::vector<std::string>> records(std::string_view text) {
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        out.push_back(std::move(record));
        record.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' || c == '\n') {
            // CRLF is consumed as a single line end. A lone CR or LF also ends a record, so an
            // empty line gives a record with one empty field, which readCsv later drops as blank.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Reaching the end of the text while still inside quotes means a quote was never closed.
    if (quoted) throw CsvError(kUnreadable);
    // A last record with no trailing line end is still flushed. Text that ends in a line break
    // leaves nothing pending and adds no empty record.
    if (fieldStarted || !field.empty() || !record.empty()) endRecord();
    return out;
}
}  // namespace

CsvTable readCsv(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (!isUtf8(bytes)) throw CsvError(kUnreadable);
    CsvTable table;
    bool haveHeader = false;
    for (auto& record : records(bytes)) {
        if (isBlank(record)) continue;
        if (!haveHeader) {
            table.headers = std::move(record);
            haveHeader = true;
            continue;
        }
        table.rows.push_back(std::move(record));
    }
    if (!haveHeader) throw CsvError("The file has no header row.");
    if (table.rows.empty()) throw CsvError("The file has no stock rows.");
    // The widest row sets the width. Headers A,B with a three-cell row add "Column 3", and every
    // shorter row is padded with empty cells.
    size_t width = table.headers.size();
    for (const auto& row : table.rows) width = std::max(width, row.size());
    for (size_t n = table.headers.size(); n < width; ++n) table.headers.push_back("Column " + std::to_string(n + 1));
    for (auto& row : table.rows) row.resize(width);
    return table;
}

}  // namespace stocura::standin
