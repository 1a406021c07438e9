/*
 * Paints two round buttons by hand. ToolbarCircleButton fills a circle in its background colour,
 * darker while pressed, adds a blue ring when keyboard focus should show, and centres a cached
 * icon pixmap. refreshIcon rebuilds that pixmap only when size or tint change, so painting just
 * draws it. ClearBadge draws a red disc with a white outline and a white cross.
 */
#include "features/audit/ui/widgets/stock_list/toolbar_circle_button.h"

#include <QPainter>

#include "core/widget/app_icons.h"
#include "core/widget/asset_icon.h"
#include "core/widget/keyboard_focus.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_list {

ToolbarCircleButton::ToolbarCircleButton(const QString& iconAsset, QWidget* parent)
    : QAbstractButton(parent), asset_(iconAsset), background_(style::kChipGrey) {
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: a click does not take keyboard focus, so the focus ring follows keyboard use
    // alone.
    setFocusPolicy(Qt::TabFocus);
    refreshIcon();
}

void ToolbarCircleButton::setSizes(int diameter, int iconSize) {
    // Unchanged sizes skip the resize and the icon rebuild.
    if (diameter == diameter_ && iconSize == iconSize_) return;
    diameter_ = diameter;
    iconSize_ = iconSize;
    setFixedSize(diameter, diameter);
    refreshIcon();
}

void ToolbarCircleButton::setBackground(QColor color) {
    background_ = color;
    update();
}

void ToolbarCircleButton::setIconTint(QColor tint) {
    if (tint == tint_) return;
    tint_ = tint;
    refreshIcon();
}

void ToolbarCircleButton::refreshIcon() {
    icon_ = assetIcon(asset_, QSize(iconSize_, iconSize_), tint_);
    update();
}

void ToolbarCircleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // darker(110) divides the colour's brightness by 1.1 while the button is held down.
    painter.setBrush(isDown() ? background_.darker(110) : background_);
    painter.drawEllipse(QRectF(0, 0, diameter_, diameter_));
    if (showsKeyboardFocus(this)) {
        painter.setPen(QPen(style::kBlue, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The ring sits 1 pixel in, so the 1.5-pixel pen stays inside the circle.
        painter.drawEllipse(QRectF(1, 1, diameter_ - 2, diameter_ - 2));
    }
    // The icon is centred: a 36 diameter with an 18 icon draws it at (9, 9).
    painter.drawPixmap(QPointF((diameter_ - iconSize_) / 2.0, (diameter_ - iconSize_) / 2.0), icon_);
}

ClearBadge::ClearBadge(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("filterClearBadge"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize ClearBadge::sizeHint() const {
    const int d = style::r(16);
    return {d, d};
}

void ClearBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(style::kBadgeRed);
    // The 0.75 inset is half the 1.5-pixel pen, so the white outline stays inside the badge.
    painter.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    // The cross takes half the badge width: a 16-pixel badge gets an 8-pixel cross at (4, 4).
    const int s = width() / 2;
    painter.drawPixmap((width() - s) / 2, (height() - s) / 2, closeIcon(QSize(s, s), Qt::white, devicePixelRatioF()));
}

}  // namespace stocura::stock_list
