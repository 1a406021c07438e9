#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "features/audit/data/models/results/stock_header.h"
#include "features/audit/data/models/stock_list/stock_item.h"
#include "features/audit/data/models/stock_taking/map_request.h"
#include "features/audit/data/models/stock_taking/sample_row.h"
#include "features/audit/provider/stock_taking/assign_fields_notifier.h"
#include "features/audit/provider/stock_taking/preview_stock_notifier.h"

// What the mapping wizard derives from the two holders, as plain functions.
namespace stocura::stock_taking::wizard {

// The chosen columns of stockCode, rfid, image and soldoutStatus that are
// not none and not empty, in that order.
QStringList nonEmptyCoreChoices(const AssignFieldsState& assign);

// The set the attribute lists are clamped to when step 1 is set up: the
// import's headers (first occurrences) without the core choices.
QStringList setupAllowedColumns(const QStringList& headers, const AssignFieldsState& assign);
// The same over csvColumns, after a field changed.
QStringList reclampAllowedColumns(const AssignFieldsState& assign);

// The preview's core columns: stockCode (or "Code"), rfid (or "RFID"), then
// image and soldoutStatus when chosen.
QStringList coreColumns(const AssignFieldsState& assign);
// `names` as the preview lists them: in csvColumns, not a core column, and
// not a core column in lower case either; each name once.
QStringList listedAttributes(const QStringList& names, const AssignFieldsState& assign);

// showing_columns of the mapping request: the visible attributes in
// csvColumns (each once), then rfid, stockCode and image when in csvColumns
// and not yet listed.
QStringList showingColumns(const AssignFieldsState& assign, const PreviewStockState& preview);
MapRequest mapRequestFor(const AssignFieldsState& assign, const PreviewStockState& preview);

// The preview card's stock, built from the first sample row.
stock_list::StockItem previewStock(const SampleRow& row, const AssignFieldsState& assign,
                                   const QStringList& visibleList);
// One header per csvColumns name (name and key the name, not core).
std::vector<StockHeader> previewHeaders(const AssignFieldsState& assign);

}  // namespace stocura::stock_taking::wizard
