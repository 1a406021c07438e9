/*
 * Paints a selector entry by hand. A selected entry gets a filled rounded box, keyboard focus adds
 * an outline, and the icon comes from the caller's painter, centred at 20_sp. The tap callback is
 * attached to the button's clicked signal.
 */
#include "features/audit/ui/widgets/results/filter_button.h"

#include <QPainter>

#include "core/utils/responsive_scale.h"
#include "core/widget/keyboard_focus.h"

namespace stocura::results {

using namespace scale_literals;

FilterButton::FilterButton(IconPainter icon, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), selected_(selected) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QSize FilterButton::sizeHint() const {
    const int icon = qRound(20_sp);
    // The size is the icon plus 10_w padding on each side across and 6_h on each side down; at a
    // scale of 1 that is 40 by 32.
    return {icon + qRound(2 * 10_w), icon + qRound(2 * 6_h)};
}

void FilterButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    if (selected_) {
        p.setPen(Qt::NoPen);
        p.setBrush(kSelected);
        p.drawRoundedRect(box, 6_r, 6_r);
    }
    if (showsKeyboardFocus(this)) {
        p.setPen(QPen(kSelected, 1.5));
        p.setBrush(Qt::NoBrush);
        // Inset by 1 so the 1.5-wide pen stays inside the widget instead of being clipped at its
        // edge.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 6_r, 6_r);
    }
    const double side = 20_sp;
    const QRectF iconBox(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    if (icon_) icon_(p, iconBox, selected_ ? QColor(Qt::white) : kIdle);
}

}  // namespace stocura::results
