/*
 * Centres one child in a stretch-1 row. On every resize it pins the child's width to the smaller
 * of the box's content width and the width the table gives for the window's width.
 */
#include "core/widget/max_width_box.h"

#include <QHBoxLayout>

#include <algorithm>

namespace stocura {

MaxWidthBox::MaxWidthBox(QWidget* child, std::span<const ContentWidthStep> table, QWidget* parent)
    : QWidget(parent), child_(child), table_(table) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(child_, 1, Qt::AlignHCenter);
}

void MaxWidthBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int target = std::min(contentsRect().width(), static_cast<int>(contentMaxWidth(window()->width(), table_)));
    if (child_->maximumWidth() != target) {
        child_->setMaximumWidth(target);
        child_->setMinimumWidth(target);
    }
}

}  // namespace stocura
