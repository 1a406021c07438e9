#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace stocura {

// Fills a rectangle whose top corners are rounded and bottom corners square
// (the surface of a bottom sheet).
inline void fillTopRoundedRect(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);  // the two shapes overlap: fill their union
    path.addRoundedRect(rect, radius, radius);
    path.addRect(QRectF(rect.left(), rect.top() + radius, rect.width(), rect.height() - radius));
    painter.fillPath(path, color);
}

}  // namespace stocura
