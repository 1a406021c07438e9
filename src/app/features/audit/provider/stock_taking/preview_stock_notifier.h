#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/stock_taking/sample_row.h"
#include "state/state_notifier.h"

namespace stocura::stock_taking {

struct PreviewStockState {
    // Columns the stock list shows as attributes, in order; each name once.
    QStringList visibleAttributes;
    // Columns offered but not shown; each name once.
    QStringList unselectedAttributes;
    // Kept for completeness; no screen reads these.
    QStringList headers;
    std::vector<json::Json> previewRows;
    std::optional<QString> groupColumn;
    QStringList groupTabs;
    QString selectedCategory = QStringLiteral("All");

    bool operator==(const PreviewStockState&) const = default;
};

// Which further columns are shown as attributes, and in which order. Kept
// for the run and never reset; the wizard sets it up anew for each import.
class PreviewStockNotifier : public StateNotifier<PreviewStockState> {
public:
    static constexpr int kInitiallyVisible = 5;

    PreviewStockNotifier() : StateNotifier(PreviewStockState{}) {}

    // The first five distinct headers visible, the other distinct headers
    // unselected (a repeated header stands once, at its first place).
    void initFromHeadersAndSamples(const std::optional<QString>& groupColumn, const QStringList& headers,
                                   const std::vector<SampleRow>& sampleRows);
    // Keeps only `allowed` names in both lists; allowed names in neither list
    // are appended to the visible one. Publishes nothing when nothing changed.
    void clampAttributesTo(const QStringList& allowed);
    // Moves a name from one list to the end of the other.
    void toggleAttribute(const QString& column);
    // Reorders the names of `subset` (the visible names as listed on screen)
    // inside the visible list; `newIndex` counts positions before the removal.
    void reorderVisibleSubset(const QStringList& subset, int oldIndex, int newIndex);
};

}  // namespace stocura::stock_taking
