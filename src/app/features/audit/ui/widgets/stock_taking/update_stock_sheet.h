#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <functional>

namespace stocura::stock_taking {

// "Update Stocks" over the stock list page `context`: a sheet link opens the
// link sheet at once; a file opens the picker 300 ms after the sheet closed,
// only while the page is still shown. Returns at once.
void showUpdateStockSheet(QWidget* context, int stockTakingId, std::function<void()> onDone);

// The file update: pick, upload behind the loading overlay, then (while the
// page is shown) "Stock updated successfully", the filters reset and page 1
// reloaded, then `onDone` if the page is still there. Failures end in a toast.
QCoro::Task<> pickFileAndUpdate(QWidget* context, int stockTakingId, std::function<void()> onDone);

}  // namespace stocura::stock_taking
