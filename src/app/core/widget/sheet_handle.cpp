/*
 * Draws a pill-shaped bar whose size is converted from design units once at construction, centred
 * horizontally in a row that stretches with its parent.
 */
#include "core/widget/sheet_handle.h"

#include <QPainter>

#include <cmath>

#include "core/utils/responsive_scale.h"

namespace stocura {

SheetHandle::SheetHandle(double width, double height, QColor color, QWidget* parent)
    : QWidget(parent),
      bar_(static_cast<int>(std::lround(ResponsiveNum::w(width))),
           static_cast<int>(std::lround(ResponsiveNum::h(height)))),
      color_(color) {
    setObjectName(QStringLiteral("SheetHandle"));
    setFixedHeight(bar_.height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SheetHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    const QRectF bar((width() - bar_.width()) / 2.0, 0, bar_.width(), bar_.height());
    // A radius of half the bar height makes both ends fully round.
    painter.drawRoundedRect(bar, bar_.height() / 2.0, bar_.height() / 2.0);
}

}  // namespace stocura
