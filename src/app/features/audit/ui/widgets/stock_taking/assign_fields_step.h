#pragma once

#include <QWidget>

#include <map>
#include <memory>

#include "features/audit/data/models/stock_taking/stock_taking_data.h"

namespace stocura::stock_taking {

class AssignFieldsNotifier;
class PreviewStockNotifier;
class DropdownField;
struct AssignFieldsState;

// Step 1, "Assign Data fields": the picture, then the two mandatory fields and
// the four optional ones over assignFieldsProvider. Each time it is made it
// sets the holders up for the import on the next turn of the loop (until
// then it shows what the holders held).
class AssignFieldsStep : public QWidget {
    Q_OBJECT
public:
    explicit AssignFieldsStep(StockTakingData data, QWidget* parent = nullptr);

    DropdownField* field(const QString& key) const { return fields_.at(key); }

private:
    void setUp();
    void render(const AssignFieldsState& state);
    void choose(const QString& key, const std::optional<QString>& column);

    StockTakingData data_;
    std::shared_ptr<AssignFieldsNotifier> assign_;
    std::shared_ptr<PreviewStockNotifier> preview_;
    std::map<QString, DropdownField*> fields_;
};

}  // namespace stocura::stock_taking
