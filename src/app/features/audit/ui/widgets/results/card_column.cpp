#include "features/audit/ui/widgets/results/card_column.h"

#include <QResizeEvent>

#include <algorithm>

namespace stocura::results {

CardColumn::CardColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CardColumn"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int CardColumn::heightOf(QWidget* row) const {
    const int w = std::max(1, width());
    return row->hasHeightForWidth() ? row->heightForWidth(w) : row->sizeHint().height();
}

int CardColumn::rowsBottom() const { return rows_.empty() ? 0 : rows_.back().top + rows_.back().height; }

void CardColumn::append(QWidget* row) {
    row->setParent(this);
    const int top = rowsBottom();
    const int h = heightOf(row);
    row->setGeometry(0, top, width(), h);
    row->show();
    rows_.push_back({row, top, h});
    placeFooter();
    contentHeightChanged();
}

void CardColumn::clear() {
    for (const Row& r : rows_) delete r.widget;
    rows_.clear();
    placeFooter();
    contentHeightChanged();
}

void CardColumn::rowResized(QWidget* row) {
    auto it = std::find_if(rows_.begin(), rows_.end(), [row](const Row& r) { return r.widget == row; });
    if (it == rows_.end()) return;
    restackFrom(static_cast<std::size_t>(it - rows_.begin()));
    placeFooter();
    contentHeightChanged();
}

void CardColumn::restackFrom(std::size_t index) {
    int top = index == 0 ? 0 : rows_[index - 1].top + rows_[index - 1].height;
    for (std::size_t i = index; i < rows_.size(); ++i) {
        Row& r = rows_[i];
        r.top = top;
        r.height = heightOf(r.widget);
        r.widget->setGeometry(0, top, width(), r.height);
        top += r.height;
    }
}

void CardColumn::setFooter(QWidget* footer) {
    delete footer_;
    footer_ = footer;
    if (footer_) {
        footer_->setParent(this);
        footer_->setVisible(footerVisible_);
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
    if (!footer_ || !footerVisible_) return;
    footer_->setGeometry(0, rowsBottom(), width(), footer_->sizeHint().height());
    footer_->raise();
}

QSize CardColumn::sizeHint() const {
    int h = rowsBottom();
    if (footer_ && footerVisible_) h += footer_->sizeHint().height();
    return {std::max(1, width()), h};
}

void CardColumn::contentHeightChanged() {
    updateGeometry();
    if (height() != sizeHint().height()) resize(width(), sizeHint().height());
}

void CardColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().width() == laidWidth_) return;
    laidWidth_ = event->size().width();
    restackFrom(0);
    placeFooter();
    contentHeightChanged();
}

}  // namespace stocura::results
