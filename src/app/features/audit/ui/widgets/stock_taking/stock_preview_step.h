#pragma once

#include <QWidget>

#include <memory>

#include "features/audit/data/models/stock_taking/stock_taking_data.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace stocura::stock_taking {

class AssignFieldsNotifier;
class PreviewStockNotifier;
class AttributeList;

// Step 2, "Stock Preview": the first sample row as a stock card in the
// application's sizes, then the attributes shown (reorderable by their
// handles) and those not shown. Drawn from the two holders each time.
class StockPreviewStep : public QWidget {
    Q_OBJECT
public:
    explicit StockPreviewStep(StockTakingData data, QWidget* parent = nullptr);

    AttributeList* visibleList() const { return visible_; }
    AttributeList* unselectedList() const { return unselected_; }
    QWidget* card() const { return card_; }
    QLabel* hint() const { return hint_; }

private:
    void render();

    StockTakingData data_;
    std::shared_ptr<AssignFieldsNotifier> assign_;
    std::shared_ptr<PreviewStockNotifier> preview_;
    QStackedWidget* body_;
    QVBoxLayout* cardSlot_;
    QWidget* card_ = nullptr;
    QString cardKey_;
    AttributeList* visible_;
    AttributeList* unselected_;
    QLabel* hint_;
};

}  // namespace stocura::stock_taking
