/*
 * Holds the attribute columns the import preview shows and the group tabs.
 * initFromHeadersAndSamples rebuilds the whole state from the headers and sample rows, which
 * resets selectedCategory to "All". clampAttributesTo, toggleAttribute and reorderVisibleSubset
 * then edit the two attribute lists.
 */
#include "features/audit/provider/stock_taking/preview_stock_notifier.h"

#include <algorithm>

namespace stocura::stock_taking {

void PreviewStockNotifier::initFromHeadersAndSamples(const std::optional<QString>& groupColumn,
                                                     const QStringList& headers,
                                                     const std::vector<SampleRow>& sampleRows) {
    QStringList distinct;
    for (const QString& h : headers)
        if (!distinct.contains(h)) distinct.append(h);
    PreviewStockState next;
    // Example: with seven distinct headers, five are visible and two unselected; with three, all
    // are visible, and mid past the end gives an empty list.
    next.visibleAttributes = distinct.mid(0, kInitiallyVisible);
    next.unselectedAttributes = distinct.mid(kInitiallyVisible);
    next.headers = headers;
    for (const SampleRow& row : sampleRows) next.previewRows.push_back(row.values);
    next.groupColumn = groupColumn;
    // Tabs are "All" followed by the distinct, trimmed, non-blank values of the group column in
    // the sample rows. Rows without that key are skipped, and without a group column there are no
    // tabs.
    if (groupColumn && !groupColumn->isEmpty()) {
        QStringList values;
        const std::string key = groupColumn->toStdString();
        for (const json::Json& row : next.previewRows) {
            const auto it = row.find(key);
            const QString text = it == row.end() ? QString() : json::textOf(*it).trimmed();
            if (!text.isEmpty() && !values.contains(text)) values.append(text);
        }
        std::sort(values.begin(), values.end());  // by UTF-16 code unit
        next.groupTabs = QStringList{QStringLiteral("All")} + values;
    }
    setState(std::move(next));
}

void PreviewStockNotifier::clampAttributesTo(const QStringList& allowed) {
    QStringList visible;
    QStringList unselected;
    for (const QString& n : state().visibleAttributes)
        if (allowed.contains(n)) visible.append(n);
    for (const QString& n : state().unselectedAttributes)
        if (allowed.contains(n)) unselected.append(n);
    // Allowed names found in neither list are appended to the visible list, in the order of
    // `allowed`.
    for (const QString& n : allowed)
        if (!visible.contains(n) && !unselected.contains(n)) visible.append(n);
    // Comparing first avoids publishing a state equal to the current one.
    if (visible == state().visibleAttributes && unselected == state().unselectedAttributes) return;
    PreviewStockState next = state();
    next.visibleAttributes = visible;
    next.unselectedAttributes = unselected;
    setState(std::move(next));
}

void PreviewStockNotifier::toggleAttribute(const QString& column) {
    PreviewStockState next = state();
    if (next.visibleAttributes.contains(column)) {
        next.visibleAttributes.removeOne(column);
        next.unselectedAttributes.append(column);
    } else if (next.unselectedAttributes.contains(column)) {
        next.unselectedAttributes.removeOne(column);
        next.visibleAttributes.append(column);
    }
    // The state is published even when the column is in neither list.
    setState(std::move(next));
}

void PreviewStockNotifier::reorderVisibleSubset(const QStringList& subset, int oldIndex, int newIndex) {
    if (subset.isEmpty() || oldIndex < 0 || oldIndex >= subset.size()) return;
    QStringList reordered = subset;
    const QString moved = reordered.takeAt(oldIndex);
    // Example: subset [A,B,C,D] with oldIndex 0 and newIndex 3 removes A to give [B,C,D], inserts
    // it at 2, and gives [B,C,A,D]. An index past the end is clamped to the end.
    const int insertAt = std::clamp(oldIndex < newIndex ? newIndex - 1 : newIndex, 0, int(reordered.size()));
    reordered.insert(insertAt, moved);
    PreviewStockState next = state();
    int taken = 0;
    for (QString& name : next.visibleAttributes) {
        // Stops once every reordered name has been written back.
        if (taken >= reordered.size()) break;
        // Each visible slot that held a subset name takes the next reordered name, while other
        // names keep their places. Example: visible [A,X,B,C] with reordered [B,C,A] becomes
        // [B,X,C,A].
        if (subset.contains(name)) name = reordered.at(taken++);
    }
    setState(std::move(next));
}

}  // namespace stocura::stock_taking
