#pragma once

#include <QColor>
#include <QString>

#include "features/audit/data/models/stock_taking/stock_taking_summary.h"

namespace stocura::stock_taking {

// The list row's file-type icon and its colour, by the first rule that
// matches: a sheet link, an API import, a .csv path, an .xls/.xlsx path
// (paths compared in lower case), else a plain document.
struct FileIcon {
    QString asset;
    QColor color;
    bool operator==(const FileIcon&) const = default;
};

FileIcon getFileIcon(const StockTakingSummary& summary);

}  // namespace stocura::stock_taking
