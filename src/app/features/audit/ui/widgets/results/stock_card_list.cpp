/*
 * Wraps the lazy row view around a ResultRowsModel that this list owns. sync appends only the
 * holder items not yet seen, filtered by keep, and drops every row when the list no longer
 * continues the one seen. buildRow creates cards on demand through makeCard. It reads each card's
 * open flag from the model and writes changes back. A spinner footer shows while a page is
 * loading.
 */
#include "features/audit/ui/widgets/results/stock_card_list.h"

#include <QHBoxLayout>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/spinner.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/result_rows_model.h"

namespace stocura::results {

using namespace scale_literals;

namespace {
// A closed card: the 72 thumbnail, 8 above and below it, 4 outside.
constexpr double kClosedCardHeight = 72 + 2 * 8 + 2 * 4;

// Rows never move (items are only appended, or all drawn afresh), so the
// row number is a stable key.
const void* rowKey(int row) { return reinterpret_cast<const void*>(static_cast<quintptr>(row) + 1); }

QWidget* loadingMoreRow() {
    // Centred, 16 h of space on every side.
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("LoadingMoreRow"));
    auto* layout = new QHBoxLayout(row);
    const int space = qRound(16_h);
    layout->setContentsMargins(space, space, space, space);
    auto* spinner = new Spinner(AppColors::primary, 3.0, row);
    spinner->setFixedSize(qRound(28_r), qRound(28_r));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return row;
}
}  // namespace

// The model is created here and handed to the base. rows_ recovers it from model() with a static
// cast, and setParent makes this list its owner.
StockCardList::StockCardList(MakeCard makeCard, Keep keep, QWidget* parent)
    : LazyRowsView(
          new ResultRowsModel(), [this](int row) { return buildRow(row); }, &rowKey, parent),
      makeCard_(std::move(makeCard)),
      keep_(std::move(keep)),
      rows_(static_cast<ResultRowsModel*>(model())) {
    rows_->setParent(this);
    setObjectName(QStringLiteral("StockCardList"));
    setRowSpacing(0);
    // The estimated row height is that of a closed card: 72 + 16 + 8 = 96, scaled by h.
    setEstimatedRowHeight(qRound(ResponsiveNum::h(kClosedCardHeight)));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(pal);
}

QWidget* StockCardList::buildRow(int row) {
    ExpandableStockCard* card = makeCard_(rows_->item(row), rows_->isExpanded(row));
    // The row index is captured by value; it stays correct because rows are only appended or
    // cleared. On a toggle, the flag is stored in the model first, then the card is remeasured for
    // its new height.
    connect(card, &ExpandableStockCard::expandedChanged, this, [this, card, row](bool expanded) {
        rows_->setExpanded(row, expanded);
        remeasure(card);
    });
    return card;
}

int StockCardList::sync(const QList<StockItem>& items) {
    // The new list continues the old one when nothing was consumed yet, or when it is at least as
    // long and both its first item and the item at the last consumed position keep their ids.
    // Example: after consuming 20 items with ids 1..20, a 40-item list starting at id 1 with id 20
    // at position 20 continues. Any other list clears all rows and consumed_ restarts at 0.
    const bool continues = consumed_ == 0 || (items.size() >= consumed_ && items.first().id == firstConsumedId_ &&
                                              items.at(consumed_ - 1).id == lastConsumedId_);
    if (!continues) clear();
    QList<StockItem> added;
    for (qsizetype i = consumed_; i < items.size(); ++i) {
        const StockItem& item = items.at(i);
        if (!keep_ || keep_(item)) added.append(item);
    }
    // Counts only kept items, so the result can be lower than the number of new holder items.
    const int count = static_cast<int>(added.size());
    rows_->append(std::move(added));
    // An empty list leaves the stored ids as they are, while consumed_ still becomes 0.
    if (!items.isEmpty()) {
        firstConsumedId_ = items.first().id;
        lastConsumedId_ = items.last().id;
    }
    consumed_ = items.size();
    return count;
}

void StockCardList::clear() {
    rows_->clear();
    consumed_ = 0;
    firstConsumedId_ = lastConsumedId_ = 0;
}

void StockCardList::setLoadingMore(bool loading) {
    // Returns early when the state is unchanged, so repeated calls do not replace the footer.
    if (loading == isLoadingMore()) return;
    setFooter(loading ? loadingMoreRow() : nullptr);
}

void StockCardList::setSideInset(int inset) { setSideInsets(inset, inset); }

int StockCardList::cardCount() const { return rows_->rowCount(); }

const StockItem& StockCardList::itemAt(int row) const { return rows_->item(row); }

bool StockCardList::isCardExpanded(int row) const { return rows_->isExpanded(row); }

// Null for a row that is not built, or whose widget is not a card.
ExpandableStockCard* StockCardList::cardAt(int row) const { return qobject_cast<ExpandableStockCard*>(rowWidget(row)); }

QList<ExpandableStockCard*> StockCardList::cardsInView() const {
    QList<ExpandableStockCard*> out;
    for (QWidget* w : builtRows())
        if (auto* card = qobject_cast<ExpandableStockCard*>(w)) out.append(card);
    return out;
}

ExpandableStockCard* StockCardList::showCard(int row) {
    // cardAt finds only built rows, which is why the scroll comes first.
    scrollToRow(row);
    return cardAt(row);
}

}  // namespace stocura::results
