/*
 * Pure functions that turn the mapping wizard's assign and preview state into column lists, the
 * mapping request and a preview stock item. Core columns come from the stockCode, rfid, image and
 * soldoutStatus choices, and the first two fall back to "Code" and "RFID" when unchosen. The
 * attribute and showing lists are all filtered to csvColumns and keep each name once, in
 * first-occurrence order.
 */
#include "features/audit/provider/stock_taking/wizard_rules.h"

namespace stocura::stock_taking::wizard {

namespace {
// A JSON null becomes no value; anything else becomes text through json::textOf.
std::optional<QString> textOfValue(const json::Json& value) {
    if (value.is_null()) return std::nullopt;
    return json::textOf(value);
}

// Keeps the order of names and drops removed names and repeats; for example [A, B, A, C] without
// [B] gives [A, C].
QStringList without(const QStringList& names, const QStringList& removed) {
    QStringList out;
    for (const QString& n : names)
        if (!removed.contains(n) && !out.contains(n)) out.append(n);
    return out;
}
}  // namespace

QStringList nonEmptyCoreChoices(const AssignFieldsState& assign) {
    QStringList out;
    // Only keys whose chosen value is present are appended, in this fixed order.
    for (const QString& key :
         {MappingKeys::kStockCode, MappingKeys::kRfid, MappingKeys::kImage, MappingKeys::kSoldoutStatus})
        if (const auto c = assign.chosen(key)) out.append(*c);
    return out;
}

QStringList setupAllowedColumns(const QStringList& headers, const AssignFieldsState& assign) {
    return without(headers, nonEmptyCoreChoices(assign));
}

QStringList reclampAllowedColumns(const AssignFieldsState& assign) {
    return without(assign.csvColumns, nonEmptyCoreChoices(assign));
}

QStringList coreColumns(const AssignFieldsState& assign) {
    // The list always starts with two entries, because the stock code and RFID fall back to the
    // default names.
    QStringList out{assign.chosen(MappingKeys::kStockCode).value_or(QStringLiteral("Code")),
                    assign.chosen(MappingKeys::kRfid).value_or(QStringLiteral("RFID"))};
    if (const auto c = assign.chosen(MappingKeys::kImage)) out.append(*c);
    if (const auto c = assign.chosen(MappingKeys::kSoldoutStatus)) out.append(*c);
    return out;
}

QStringList listedAttributes(const QStringList& names, const AssignFieldsState& assign) {
    const QStringList core = coreColumns(assign);
    QStringList out;
    for (const QString& n : names) {
        // The lower-case check also drops a name whose lower-case form is a core column; with
        // stockCode chosen as "code", the name "Code" is dropped.
        if (!assign.csvColumns.contains(n) || core.contains(n) || core.contains(n.toLower()) || out.contains(n))
            continue;
        out.append(n);
    }
    return out;
}

QStringList showingColumns(const AssignFieldsState& assign, const PreviewStockState& preview) {
    QStringList out;
    for (const QString& n : preview.visibleAttributes)
        if (assign.csvColumns.contains(n) && !out.contains(n)) out.append(n);
    // With nothing chosen, visible [Size, Color] and csvColumns [Code, Size, RFID], the result is
    // [Size, RFID, Code]: Color is not in csvColumns, and the tail is rfid then code.
    QStringList tail{assign.chosen(MappingKeys::kRfid).value_or(QStringLiteral("RFID")),
                     assign.chosen(MappingKeys::kStockCode).value_or(QStringLiteral("Code"))};
    if (const auto c = assign.chosen(MappingKeys::kImage)) tail.append(*c);
    for (const QString& n : tail)
        if (assign.csvColumns.contains(n) && !out.contains(n)) out.append(n);
    return out;
}

MapRequest mapRequestFor(const AssignFieldsState& assign, const PreviewStockState& preview) {
    MapRequest r;
    // These fields take assign.column as it stands; group and location appear only in the request
    // and not in the preview lists.
    r.rfidCodeColumn = assign.column(MappingKeys::kRfid);
    r.stockCodeColumn = assign.column(MappingKeys::kStockCode);
    r.groupColumn = assign.column(MappingKeys::kGroup);
    r.locationColumn = assign.column(MappingKeys::kLocation);
    r.imageColumn = assign.column(MappingKeys::kImage);
    r.soldOutColumn = assign.column(MappingKeys::kSoldoutStatus);
    r.showingColumns = showingColumns(assign, preview);
    return r;
}

stock_list::StockItem previewStock(const SampleRow& row, const AssignFieldsState& assign,
                                   const QStringList& visibleList) {
    stock_list::StockItem item;
    // The preview item has no server identity, so its id is fixed at 0.
    item.id = 0;
    const auto valueOf = [&](const std::optional<QString>& column) -> std::optional<QString> {
        // When no column is mapped, the field stays empty instead of being looked up.
        if (!column) return std::nullopt;
        return textOfValue(row.value(*column));
    };
    // RFID and code fall back to the default column names, while the image is read only when one
    // was chosen.
    item.coreData.rfid = valueOf(assign.chosen(MappingKeys::kRfid).value_or(QStringLiteral("RFID")));
    item.coreData.code = valueOf(assign.chosen(MappingKeys::kStockCode).value_or(QStringLiteral("Code")));
    item.coreData.image = valueOf(assign.chosen(MappingKeys::kImage));
    for (const QString& name : visibleList) {
        if (!row.has(name)) continue;
        const json::Json& v = row.value(name);
        if (v.is_null()) continue;
        // Missing, null and whitespace-only string values are left out of the card; numbers and
        // other JSON values are kept as they are.
        if (v.is_string() && json::toQString(v).trimmed().isEmpty()) continue;
        item.additionalData[name.toStdString()] = v;
    }
    return item;
}

std::vector<StockHeader> previewHeaders(const AssignFieldsState& assign) {
    std::vector<StockHeader> out;
    // The headers follow csvColumns in order, and repeats there give repeated headers.
    for (const QString& c : assign.csvColumns) out.push_back(StockHeader{c, std::nullopt, c, false});
    return out;
}

}  // namespace stocura::stock_taking::wizard
