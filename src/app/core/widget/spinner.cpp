/*
 * Turns an arc by driving angle_ from 0 to 360 once a second in an endless loop and repainting on
 * each step. The loop runs only while the widget is shown and animations are enabled; otherwise
 * the arc stays at its last angle.
 */
#include "core/widget/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

#include "core/widget/motion.h"

namespace stocura {

Spinner::Spinner(QColor color, double strokeWidth, QWidget* parent)
    : QWidget(parent), color_(color), strokeWidth_(strokeWidth), turn_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    turn_->setStartValue(0);
    turn_->setEndValue(360);
    turn_->setDuration(1000);
    // A loop count of -1 repeats forever; the stop in hideEvent ends it.
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toInt();
        update();
    });
}

void Spinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (animationsEnabled()) turn_->start();
}

void Spinner::hideEvent(QHideEvent* event) {
    turn_->stop();
    QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so shrinking the box by the stroke width keeps the whole
    // stroke inside the widget.
    const double side = std::min(width(), height()) - strokeWidth_;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    QPen pen(color_, strokeWidth_);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt angles are in sixteenths of a degree, counter-clockwise from 3 o'clock; the arc starts at
    // 12 o'clock moved back by the turn and sweeps 270 degrees clockwise, leaving a quarter gap.
    painter.drawArc(box, (90 - angle_) * 16, -270 * 16);
}

}  // namespace stocura
