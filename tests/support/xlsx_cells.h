#pragma once

// The cell texts of a sheet of an .xlsx workbook, for tests that look inside
// an export: the zip's central directory, deflate through zlib, the shared
// strings and the sheet's rows. Cells left out of a row read as empty texts.
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace stocura::testing {

// Rows of the `sheet`-th worksheet (from 1) in row order; empty when the
// bytes are no workbook or have no such sheet.
QList<QStringList> xlsxSheetRows(const QByteArray& workbook, int sheet = 1);

}  // namespace stocura::testing
