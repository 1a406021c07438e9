#pragma once

#include <QList>
#include <QScrollArea>

#include <cstdint>
#include <functional>

#include "features/audit/data/models/results/result_stock_item.h"

class QVBoxLayout;

namespace stocura::results {

class CardColumn;
class ExpandableStockCard;

// A scrolling list of result cards that follows a holder's growing item
// list: when the new list continues the one shown (same items up to the
// last one shown), only the new items get cards; existing cards, and
// whether they are open, stay as they are. Any other list is drawn afresh.
class StockCardList : public QScrollArea {
    Q_OBJECT
public:
    using MakeCard = std::function<ExpandableStockCard*(const StockItem& item)>;
    using Keep = std::function<bool(const StockItem& item)>;

    // `keep` (optional) leaves items out of the list.
    explicit StockCardList(MakeCard makeCard, Keep keep = {}, QWidget* parent = nullptr);

    // Shows `items`; returns the number of cards added.
    int sync(const QList<StockItem>& items);
    // Drops every card.
    void clear();
    // The spinner row after the last card.
    void setLoadingMore(bool loading);
    // Space left and right of the cards (a centred column on wide windows).
    void setSideInset(int inset);

    int cardCount() const;
    ExpandableStockCard* cardAt(int index) const;
    CardColumn* column() const { return column_; }

private:
    MakeCard makeCard_;
    Keep keep_;
    CardColumn* column_;
    QVBoxLayout* holderLayout_;
    qsizetype consumed_ = 0;  // holder items looked at so far
    std::int64_t lastConsumedId_ = 0;
    std::int64_t firstConsumedId_ = 0;
};

}  // namespace stocura::results
