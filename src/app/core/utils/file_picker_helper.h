#pragma once

#include <qcoro/qcorotask.h>
#include <optional>
#include <vector>

#include "plugins/file_picker.h"

namespace stocura {

// What the picker gave: the chosen files (one for the spreadsheet picker).
struct FilePickerResult {
    std::vector<plugins::FilePicker::PickedFile> files;
};

// The one picker of spreadsheet files: one file, csv, xls or xlsx. None when
// the user cancelled. The file is not read here.
QCoro::Task<std::optional<FilePickerResult>> pickSpreadsheetFile();

}  // namespace stocura
