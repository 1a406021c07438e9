#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <functional>

namespace stocura::stock_taking {

// Runs once after a successful import, just before the wizard opens.
using ImportedCallback = std::function<void()>;

// The "Import file" sheet over the page of `context`: a sheet link opens the
// link sheet; a file opens the picker 300 ms after the sheet closed, only
// while the page is still shown.
void showImportOptionsSheet(QWidget* context, ImportedCallback onImported);

// The file import: pick, upload behind the loading overlay, then (while the
// page of `context` is still shown) `onImported` and the mapping wizard.
// Never fails: failures end in a toast.
QCoro::Task<> pickFileAndUpload(QWidget* context, ImportedCallback onImported);

}  // namespace stocura::stock_taking
