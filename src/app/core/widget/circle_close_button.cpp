/*
 * Draws a circle sized from the responsive scale, shaded darker while pressed, with a ring only
 * under keyboard focus and a centred cross. Enter and Return click it.
 */
#include "core/widget/circle_close_button.h"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>

#include "core/utils/responsive_scale.h"
#include "core/widget/app_icons.h"
#include "core/widget/keyboard_focus.h"

namespace stocura {

CircleCloseButton::CircleCloseButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("CircleCloseButton"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Close"));
    setAccessibleName(QStringLiteral("Close"));
    // The fixed size is the hint, so layouts never stretch the circle into an ellipse.
    setFixedSize(sizeHint());
}

QSize CircleCloseButton::sizeHint() const {
    // Uses 32 design units through ResponsiveNum::r, rounded to whole pixels.
    const int side = static_cast<int>(std::lround(ResponsiveNum::r(32)));
    return {side, side};
}

void CircleCloseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? QColor(0xFFDDDDDD) : QColor(0xFFEEEEEE));
    // The half-pixel inset keeps the antialiased edge inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (showsKeyboardFocus(this)) {
        painter.setPen(QPen(QColor(0xFF007AFF), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // The cross is five eighths of the width: a 32-pixel button gets a 20-pixel icon at (6, 6).
    const int icon = width() * 5 / 8;
    const QPixmap cross = closeIcon(QSize(icon, icon), QColor(0xFF424242), devicePixelRatioF());
    painter.drawPixmap((width() - icon) / 2, (height() - icon) / 2, cross);
}

void CircleCloseButton::keyPressEvent(QKeyEvent* event) {
    // QAbstractButton on its own clicks only on Space; other keys still go to it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace stocura
