/*
 * Maps a summary to a file icon: importSource decides first, and only when it is neither
 * "google_sheet" nor "api" does the lower-cased file path's extension choose, with the document
 * icon as the fallback.
 */
#include "features/audit/ui/widgets/stock_taking/stock_taking_file_icon.h"

namespace stocura::stock_taking {

FileIcon getFileIcon(const StockTakingSummary& summary) {
    const QString source = summary.importSource.value_or(QString());
    if (summary.importSource && source == QLatin1String("google_sheet"))
        return {QStringLiteral("assets/svgs/table.svg"), QColor(QRgb(0xFF0F9D58))};
    if (summary.importSource && source == QLatin1String("api"))
        return {QStringLiteral("assets/svgs/cloud_download.svg"), QColor(QRgb(0xFF4285F4))};
    // Lowering makes extensions match in any case: "STOCK.XLSX" becomes "stock.xlsx" and gets the
    // grid icon.
    const QString path = summary.filePath.value_or(QString()).toLower();
    if (path.endsWith(QLatin1String(".csv")))
        return {QStringLiteral("assets/svgs/text_snippet.svg"), QColor(QRgb(0xFFFF6B6B))};
    if (path.endsWith(QLatin1String(".xls")) || path.endsWith(QLatin1String(".xlsx")))
        return {QStringLiteral("assets/svgs/grid.svg"), QColor(QRgb(0xFF1D6F42))};
    return {QStringLiteral("assets/svgs/document.svg"), QColor(QRgb(0xFF007AFF))};
}

}  // namespace stocura::stock_taking
