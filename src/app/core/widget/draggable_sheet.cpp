/*
 * Holds the sheet's extent as a fraction of a height, changed by vertical mouse drags and clamped
 * to the option range. A press records the global Y, each move passes the difference to dragBy,
 * and a release clears it and calls endDrag. endDrag asks for dismissal if the last step wanted
 * less than the minimum.
 */
#include "core/widget/draggable_sheet.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace stocura {

DraggableSheet::DraggableSheet(QWidget* content, Options options, QWidget* parent)
    : QWidget(parent),
      content_(content),
      options_(options),
      extent_(std::clamp(options.initialChildSize, options.minChildSize, options.maxChildSize)) {
    setObjectName(QStringLiteral("DraggableSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content_) layout->addWidget(content_);
}

void DraggableSheet::dragBy(double dy, int height) {
    if (height <= 0) return;
    // Dragging down shrinks the sheet: extent 0.5, dy 100 and height 800 give 0.375.
    const double wanted = extent_ - dy / height;
    // This reflects only the latest step, and it is set even when clamping leaves the extent
    // unchanged.
    belowMin_ = wanted < options_.minChildSize;
    const double next = std::clamp(wanted, options_.minChildSize, options_.maxChildSize);
    if (next == extent_) return;
    extent_ = next;
    emit extentChanged(extent_);
}

void DraggableSheet::endDrag() {
    // exchange clears the flag, so each release asks at most once.
    if (std::exchange(belowMin_, false)) emit dismissRequested();
}

void DraggableSheet::mousePressEvent(QMouseEvent* event) {
    lastY_ = event->globalPosition().y();
    event->accept();
}

void DraggableSheet::mouseMoveEvent(QMouseEvent* event) {
    if (!lastY_) return;
    const double y = event->globalPosition().y();
    const QWidget* host = window();
    // The height is the grandparent's when there is one, else the window's.
    dragBy(y - *lastY_, parentWidget() && parentWidget()->parentWidget() ? parentWidget()->parentWidget()->height()
                                                                         : host->height());
    lastY_ = y;
}

void DraggableSheet::mouseReleaseEvent(QMouseEvent*) {
    if (std::exchange(lastY_, std::nullopt)) endDrag();
}

}  // namespace stocura
