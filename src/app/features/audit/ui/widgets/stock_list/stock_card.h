#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <vector>

#include "features/audit/data/models/results/stock_header.h"
#include "features/audit/data/models/stock_list/stock_item.h"

class QAbstractButton;

namespace stocura::stock_list {

class StockManagementCard;

// A row of the stock list and search pages: the stock's card with a
// "Remove" action that deletes it through the list holder of the stock
// taking after a confirmation.
class StockCard : public QWidget {
    Q_OBJECT
public:
    StockCard(const StockItem& stock, const std::vector<StockHeader>& headers, int stockTakingId,
              QWidget* parent = nullptr);

    // "stock_" followed by the stock's id.
    QString identityKey() const;
    int stockId() const { return stock_.id; }
    StockManagementCard* card() const { return card_; }
    QAbstractButton* removeButton() const { return remove_; }

    // Asks, then removes; toasts the outcome (also when the card went meanwhile).
    QCoro::Task<> removeItem();

private:
    StockItem stock_;
    int stockTakingId_;
    StockManagementCard* card_;
    QAbstractButton* remove_;
};

}  // namespace stocura::stock_list
