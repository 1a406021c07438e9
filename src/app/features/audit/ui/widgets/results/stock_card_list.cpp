#include "features/audit/ui/widgets/results/stock_card_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/spinner.h"
#include "features/audit/ui/widgets/results/card_column.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"

namespace stocura::results {

using namespace scale_literals;

StockCardList::StockCardList(MakeCard makeCard, Keep keep, QWidget* parent)
    : QScrollArea(parent), makeCard_(std::move(makeCard)), keep_(std::move(keep)) {
    setObjectName(QStringLiteral("StockCardList"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget();
    holder->setObjectName(QStringLiteral("StockCardListContent"));
    holderLayout_ = new QVBoxLayout(holder);
    holderLayout_->setContentsMargins(0, 0, 0, 0);
    holderLayout_->setSpacing(0);
    column_ = new CardColumn(holder);
    holderLayout_->addWidget(column_);
    holderLayout_->addStretch(1);

    // The spinner row: centred, 16 h of space on every side.
    auto* footer = new QWidget();
    footer->setObjectName(QStringLiteral("LoadingMoreRow"));
    auto* footerLayout = new QHBoxLayout(footer);
    const int space = qRound(16_h);
    footerLayout->setContentsMargins(space, space, space, space);
    auto* spinner = new Spinner(AppColors::primary, 3.0, footer);
    spinner->setFixedSize(qRound(28_r), qRound(28_r));
    footerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    column_->setFooter(footer);
    setWidget(holder);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    holder->setAutoFillBackground(true);
    holder->setPalette(pal);
}

int StockCardList::sync(const QList<StockItem>& items) {
    const bool continues = consumed_ == 0 || (items.size() >= consumed_ && items.first().id == firstConsumedId_ &&
                                              items.at(consumed_ - 1).id == lastConsumedId_);
    if (!continues) clear();
    int added = 0;
    for (qsizetype i = consumed_; i < items.size(); ++i) {
        const StockItem& item = items.at(i);
        if (keep_ && !keep_(item)) continue;
        ExpandableStockCard* card = makeCard_(item);
        connect(card, &ExpandableStockCard::expandedChanged, column_, [this, card] { column_->rowResized(card); });
        column_->append(card);
        ++added;
    }
    if (!items.isEmpty()) {
        firstConsumedId_ = items.first().id;
        lastConsumedId_ = items.last().id;
    }
    consumed_ = items.size();
    return added;
}

void StockCardList::clear() {
    column_->clear();
    consumed_ = 0;
    firstConsumedId_ = lastConsumedId_ = 0;
}

void StockCardList::setLoadingMore(bool loading) { column_->setFooterVisible(loading); }

void StockCardList::setSideInset(int inset) {
    const QMargins m = holderLayout_->contentsMargins();
    if (m.left() == inset && m.right() == inset) return;
    holderLayout_->setContentsMargins(inset, 0, inset, 0);
}

int StockCardList::cardCount() const { return column_->count(); }

ExpandableStockCard* StockCardList::cardAt(int index) const {
    return qobject_cast<ExpandableStockCard*>(column_->rowAt(index));
}

}  // namespace stocura::results
