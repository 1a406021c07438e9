/*
 * Keeps which import column serves each of the six mapping keys. initializeColumns numbers the
 * import's headers and drops choices no longer among them. updateMapping sets one key.
 * getAvailableColumnsFor lists the columns the other keys leave free, so a screen can keep one
 * column from serving two keys. copyWith builds a fresh state that carries only the columns and
 * the mapping.
 */
#include "features/audit/provider/stock_taking/assign_fields_notifier.h"

#include <QHash>

namespace stocura::stock_taking {

const QStringList& MappingKeys::all() {
    // A function-local static, so the returned reference stays valid; its order fixes the order of
    // every initial mapping.
    static const QStringList keys{kRfid, kStockCode, kSoldoutStatus, kImage, kLocation, kGroup};
    return keys;
}

ColumnMapping AssignFieldsState::initialMapping() {
    ColumnMapping mapping;
    for (const QString& key : MappingKeys::all()) mapping.emplace_back(key, std::nullopt);
    return mapping;
}

std::optional<QString> AssignFieldsState::column(const QString& key) const {
    // A linear search over the six pairs; a key not in the mapping gives none.
    for (const auto& [k, v] : mapping)
        if (k == key) return v;
    return std::nullopt;
}

std::optional<QString> AssignFieldsState::chosen(const QString& key) const {
    auto value = column(key);
    // An empty name counts as no choice, the same as none.
    if (!value || value->isEmpty()) return std::nullopt;
    return value;
}

bool AssignFieldsState::areMandatoryFieldsFilled() const {
    return chosen(MappingKeys::kRfid).has_value() && chosen(MappingKeys::kStockCode).has_value();
}

AssignFieldsState AssignFieldsState::copyWith(ColumnMapping newMapping, std::optional<QStringList> newColumns) const {
    AssignFieldsState out;
    out.csvColumns = newColumns ? std::move(*newColumns) : csvColumns;
    out.mapping = std::move(newMapping);
    return out;
}

QStringList AssignFieldsNotifier::numberedColumns(const QStringList& headers) {
    QStringList out;
    QHash<QString, int> seen;
    for (const QString& header : headers) {
        const QString name = header.trimmed();
        if (name.isEmpty()) continue;
        // Example: headers ["Price", " Price ", "", "Code"] give "Price", "Price (2)", "Code". A
        // blank header is skipped without being counted.
        const int n = ++seen[name];
        out.append(n == 1 ? name : QStringLiteral("%1 (%2)").arg(name).arg(n));
    }
    return out;
}

void AssignFieldsNotifier::initializeColumns(const QStringList& headers) {
    const QStringList columns = numberedColumns(headers);
    ColumnMapping mapping;
    for (const auto& [key, value] : state().mapping)
        mapping.emplace_back(key, value && columns.contains(*value) ? value : std::nullopt);
    setState(state().copyWith(std::move(mapping), columns));
}

QStringList AssignFieldsNotifier::getAvailableColumnsFor(const QString& key) const {
    QStringList taken;
    for (const auto& [k, v] : state().mapping)
        if (k != key && v && !v->isEmpty()) taken.append(*v);
    QStringList out;
    for (const QString& c : state().csvColumns)
        if (!taken.contains(c)) out.append(c);
    return out;
}

void AssignFieldsNotifier::updateMapping(const QString& key, const std::optional<QString>& column) {
    ColumnMapping mapping = state().mapping;
    const QString trimmed = column ? column->trimmed() : QString();
    for (auto& [k, v] : mapping)
        if (k == key) v = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    setState(state().copyWith(std::move(mapping)));
}

}  // namespace stocura::stock_taking
