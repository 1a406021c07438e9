/*
 * Paints a checkable button as a rounded track with a round white thumb. The track colour and
 * thumb side follow the checked state, and an outline is added when keyboard focus should show.
 * The size hint comes from the responsive scale at 46 by 28 units, and the fixed size policy keeps
 * it there.
 */
#include "features/more/ui/widgets/toggle_switch.h"

#include <QPainter>

#include <cmath>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/keyboard_focus.h"

namespace stocura {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const {
    return {static_cast<int>(std::lround(ResponsiveNum::w(46))), static_cast<int>(std::lround(ResponsiveNum::h(28)))};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The track is inset 1px at the sides and 3px at top and bottom. A radius of half its height
    // makes its ends fully round.
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? AppColors::primary : QColor(0xFFBDBDBD));
    painter.drawRoundedRect(track, radius, radius);
    // The thumb's diameter is the track height less 4, leaving 2px around it. A 28px-high widget
    // gives a 22px track and an 18px thumb, placed at left+2 or right-2-18.
    const double d = track.height() - 4;
    const double x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, d, d));
    if (showsKeyboardFocus(this)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(AppColors::primary.darker(130), 1.5));
        // The outline sits half a pixel inside the widget edge, with a radius one larger than the
        // track's.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 1.5, -0.5, -1.5), radius + 1, radius + 1);
    }
}

}  // namespace stocura
