/*
 * Places rows by hand inside block widgets of kBlockSize rows. rows_ keeps each row's top within
 * its block and its height, blocks_ keeps each block's top within the column and its height, and
 * rowsBottom is the last block's bottom. append, clear, rowResized, resizing and the footer
 * setters all end with placeFooter and contentHeightChanged, so the footer sits under the last row
 * and the column's height follows sizeHint.
 */
#include "features/audit/ui/widgets/results/card_column.h"

#include <QResizeEvent>

#include <algorithm>

namespace stocura::results {

CardColumn::CardColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CardColumn"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int CardColumn::heightOf(QWidget* row) const {
    // A width of at least 1 means a column not yet laid out still asks for a valid height.
    const int w = std::max(1, width());
    return row->hasHeightForWidth() ? row->heightForWidth(w) : row->sizeHint().height();
}

int CardColumn::rowsBottom() const { return blocks_.empty() ? 0 : blocks_.back().top + blocks_.back().height; }

void CardColumn::append(QWidget* row) {
    // A new block starts at row counts 0, 100, 200 and so on, placed at the current bottom with
    // height 0.
    if (rows_.size() % kBlockSize == 0) {
        auto* block = new QWidget(this);
        block->setObjectName(QStringLiteral("CardBlock"));
        const int top = rowsBottom();
        block->setGeometry(0, top, width(), 0);
        block->show();
        blocks_.push_back({block, top, 0});
        // A new block is created above the footer in stacking order, so the footer is raised again
        // to stay on top.
        if (footer_) footer_->raise();
    }
    Block& block = blocks_.back();
    row->setParent(block.widget);
    // Row tops are relative to their block: the new row goes at the block's current height.
    const int top = block.height;
    const int h = heightOf(row);
    row->setGeometry(0, top, width(), h);
    row->show();
    rows_.push_back({row, top, h});
    block.height += h;
    block.widget->resize(width(), block.height);
    placeFooter();
    contentHeightChanged();
}

void CardColumn::clear() {
    // Deleting a block deletes the rows parented to it; the footer is a direct child of the column
    // and survives.
    for (const Block& b : blocks_) delete b.widget;
    rows_.clear();
    blocks_.clear();
    placeFooter();
    contentHeightChanged();
}

void CardColumn::rowResized(QWidget* row) {
    auto it = std::find_if(rows_.begin(), rows_.end(), [row](const Row& r) { return r.widget == row; });
    // A row that is not in this column is ignored.
    if (it == rows_.end()) return;
    restackFrom(static_cast<std::size_t>(it - rows_.begin()));
    placeFooter();
    contentHeightChanged();
}

void CardColumn::restackFrom(std::size_t index) {
    if (index >= rows_.size()) return;
    const std::size_t block = index / kBlockSize;
    const std::size_t end = std::min(rows_.size(), (block + 1) * kBlockSize);
    // A block's first row starts at 0, any other below its predecessor. For example, index 250
    // lies in block 2, so rows 250 to 299 (or to the last row) are restacked, starting at row
    // 249's bottom.
    int top = index % kBlockSize == 0 ? 0 : rows_[index - 1].top + rows_[index - 1].height;
    for (std::size_t i = index; i < end; ++i) {
        Row& r = rows_[i];
        r.top = top;
        r.height = heightOf(r.widget);
        r.widget->setGeometry(0, top, width(), r.height);
        top += r.height;
    }
    // The block takes the new bottom as its height, then every later block is moved.
    blocks_[block].height = top;
    restackBlocksFrom(block);
}

void CardColumn::restackBlocksFrom(std::size_t block) {
    int top = block == 0 ? 0 : blocks_[block - 1].top + blocks_[block - 1].height;
    for (std::size_t b = block; b < blocks_.size(); ++b) {
        blocks_[b].top = top;
        blocks_[b].widget->setGeometry(0, top, width(), blocks_[b].height);
        top += blocks_[b].height;
    }
}

void CardColumn::setFooter(QWidget* footer) {
    // The previous footer is destroyed; being a QPointer, it is null here if it was already
    // deleted elsewhere.
    delete footer_;
    footer_ = footer;
    if (footer_) {
        footer_->setParent(this);
        footer_->setVisible(footerVisible_);
        footer_->raise();
    }
    placeFooter();
    contentHeightChanged();
}

void CardColumn::setFooterVisible(bool visible) {
    if (visible == footerVisible_) return;
    footerVisible_ = visible;
    if (footer_) footer_->setVisible(visible);
    placeFooter();
    contentHeightChanged();
}

void CardColumn::placeFooter() {
    // A hidden footer is left where it is.
    if (!footer_ || !footerVisible_) return;
    footer_->setGeometry(0, rowsBottom(), width(), footer_->sizeHint().height());
}

QSize CardColumn::sizeHint() const {
    int h = rowsBottom();
    if (footer_ && footerVisible_) h += footer_->sizeHint().height();
    return {std::max(1, width()), h};
}

void CardColumn::contentHeightChanged() {
    updateGeometry();
    // The height is set by the content, so the column resizes itself when it differs; that resize
    // keeps the width, so resizeEvent returns early.
    if (height() != sizeHint().height()) resize(width(), sizeHint().height());
}

void CardColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a width change re-measures rows, so the height-only resizes made by
    // contentHeightChanged do not restack.
    if (event->size().width() == laidWidth_) return;
    laidWidth_ = event->size().width();
    // Restacks each block from its first row: 0, 100, 200 and so on.
    for (std::size_t i = 0; i < rows_.size(); i += kBlockSize) restackFrom(i);
    placeFooter();
    contentHeightChanged();
}

}  // namespace stocura::results
