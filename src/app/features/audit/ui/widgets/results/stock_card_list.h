#pragma once

#include <QList>

#include <cstdint>
#include <functional>

#include "core/widget/lazy_rows_view.h"
#include "features/audit/data/models/results/result_stock_item.h"

namespace stocura::results {

class ExpandableStockCard;
class ResultRowsModel;

// A scrolling list of result cards that follows a holder's growing item
// list: when the new list continues the one shown (same items up to the
// last one shown), only the new items become rows; the rows shown, and
// whether they are open, stay as they are. Any other list is drawn afresh.
// Cards are built only while in view (the lazy row view); whether a card is
// open is kept per row, so a card scrolled away and back comes back as it
// was.
class StockCardList : public LazyRowsView {
    Q_OBJECT
public:
    // Builds the card of an item, open or closed.
    using MakeCard = std::function<ExpandableStockCard*(const StockItem& item, bool expanded)>;
    using Keep = std::function<bool(const StockItem& item)>;

    // `keep` (optional) leaves items out of the list.
    explicit StockCardList(MakeCard makeCard, Keep keep = {}, QWidget* parent = nullptr);

    // Shows `items`; returns the number of rows added.
    int sync(const QList<StockItem>& items);
    // Drops every row.
    void clear();
    // The spinner row after the last card.
    void setLoadingMore(bool loading);
    bool isLoadingMore() const { return footer() != nullptr; }
    // Space left and right of the cards (a centred column on wide windows).
    void setSideInset(int inset);

    int cardCount() const;
    const StockItem& itemAt(int row) const;
    bool isCardExpanded(int row) const;
    // The card of a row while it is in view (built), else none.
    ExpandableStockCard* cardAt(int row) const;
    // The cards in view, top to bottom.
    QList<ExpandableStockCard*> cardsInView() const;
    // Scrolls the row into view and returns its card.
    ExpandableStockCard* showCard(int row);

private:
    QWidget* buildRow(int row);

    MakeCard makeCard_;
    Keep keep_;
    ResultRowsModel* rows_;
    qsizetype consumed_ = 0;  // holder items looked at so far
    std::int64_t lastConsumedId_ = 0;
    std::int64_t firstConsumedId_ = 0;
};

}  // namespace stocura::results
