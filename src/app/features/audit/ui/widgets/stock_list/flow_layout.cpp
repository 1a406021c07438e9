/*
 * Places items left to right and wraps to a new line when the next would pass the right edge.
 * arrange does this and, with apply false, only measures, returning the height the items need;
 * hidden widgets take no space.
 */
#include "features/audit/ui/widgets/stock_list/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace stocura::stock_list {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), hSpace_(horizontalSpacing), vSpace_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->widget() && !item->widget()->isVisibleTo(item->widget()->parentWidget())) continue;
        QSize hint = item->sizeHint();
        // An item wider than the area is narrowed to it; max(1) guards a zero-width area.
        hint.setWidth(std::min(hint.width(), std::max(1, area.width())));
        // lineHeight > 0 means the line already holds an item, so no line starts empty. E.g. area
        // 0 to 199, spacing 8, chips 120 and 100: the second would end at 228, so it wraps.
        if (x + hint.width() > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + vSpace_;
            lineHeight = 0;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + hSpace_;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // Height is measured from the rect's top and includes the bottom margin; the top margin is
    // already in y.
    return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace stocura::stock_list
