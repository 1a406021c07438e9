#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "features/audit/data/models/stock_taking/stock_taking_data.h"

namespace stocura {
class CustomButton;
}

namespace stocura::stock_taking {

class MappingNotifier;

// "Create stock list": sends the mapping formed from the two holders, then
// opens the new stock list (after "Mapping Complete"), or closes the wizard
// and shows "New Filed Upload Failed". Disabled while a submission runs.
class StockListPrimaryActionButton : public QWidget {
    Q_OBJECT
public:
    explicit StockListPrimaryActionButton(StockTakingData data, QWidget* parent = nullptr);

    CustomButton* button() const { return button_; }
    QCoro::Task<> submit();

private:
    StockTakingData data_;
    std::shared_ptr<MappingNotifier> mapping_;
    CustomButton* button_;
};

}  // namespace stocura::stock_taking
