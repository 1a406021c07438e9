#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "features/audit/data/models/results/field_titles.h"
#include "features/audit/data/models/results/result_stock_item.h"
#include "features/audit/ui/widgets/results/result_card_rules.h"

class QVBoxLayout;

namespace stocura::results {

class ExpandArrow;

// One stock item of a scan result: thumbnail, code (red for a missing item),
// RFID and a trailing status; a tap opens the item's other fields (group,
// location, additional data). An item without other fields cannot open and
// ignores taps. The opened block is built on first opening. Code and RFID
// stay on one line, shortened in the middle when the card is narrow.
class ExpandableStockCard : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Replaces the default trailing column when the card can open.
        QWidget* trailing = nullptr;
        std::optional<QString> fallbackStatus;
        double margin = 8;          // design units, left and right
        double tileInset = 12;      // design units, left and right inside the tile
        double verticalMargin = 4;  // design units, above and below
        // Built open (a card of a list coming back into view as it was).
        bool expanded = false;
    };
    // Runs after every change of the opening, with the new state.
    using Toggle = std::function<void(bool expanded)>;

    ExpandableStockCard(StockItem item, FieldTitles fieldTitles, Toggle toggle, Options options,
                        QWidget* parent = nullptr);

    const StockItem& item() const { return item_; }
    bool canExpand() const { return !fields_.empty(); }
    bool isExpanded() const { return expanded_; }
    const card_rules::OtherFields& otherFields() const { return fields_; }
    // The tap on the tile: opens or closes when the card can open.
    void tap();
    QWidget* tile() const { return tile_; }
    QWidget* trailing() const { return trailing_; }
    ExpandArrow* arrow() const { return arrow_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // The card opened or closed (its height changed).
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildExpanded();
    void showExpanded();

    StockItem item_;
    FieldTitles titles_;
    Toggle toggle_;
    Options options_;
    card_rules::OtherFields fields_;
    bool expanded_ = false;
    QVBoxLayout* frameLayout_;
    QWidget* tile_;
    QWidget* trailing_ = nullptr;
    ExpandArrow* arrow_ = nullptr;
    QWidget* expandedBlock_ = nullptr;
};

}  // namespace stocura::results
