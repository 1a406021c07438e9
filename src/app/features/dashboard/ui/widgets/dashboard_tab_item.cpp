/*
 * A custom-painted button that shows an icon above a label, in either a bottom-bar or a rail look.
 * The dashboard sets the selected state, which picks the icon variant, the font weight and the
 * colour; a selected rail item also gets a tinted pill behind its icon. A frame is drawn only when
 * focus came from the keyboard, and Enter or Return clicks the button.
 */
#include "features/dashboard/ui/widgets/dashboard_tab_item.h"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/asset_picture.h"
#include "core/widget/keyboard_focus.h"

namespace stocura {

namespace {
// Label sizes of the rail and of the bottom bar, in design units.
constexpr double kRailLabelSize = 12;
constexpr double kBarLabelSize = 11;
}  // namespace

DashboardTabItem::DashboardTabItem(QString label, QString icon, QString selectedIcon, Style style, QWidget* parent)
    : QAbstractButton(parent),
      label_(std::move(label)),
      icon_(std::move(icon)),
      selectedIcon_(std::move(selectedIcon)),
      style_(style) {
    setText(label_);
    // Tab focus only, so a mouse click does not leave a focus frame on the item.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label_);
}

void DashboardTabItem::setSelected(bool selected) {
    // Repaints only when the state actually changes.
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

QSize DashboardTabItem::sizeHint() const {
    // Measures with DemiBold, the heaviest weight paintEvent uses, so the hint fits the widest
    // label.
    const QFont font = textFont(style_ == Style::Rail ? kRailLabelSize : kBarLabelSize, QFont::DemiBold);
    const int text = QFontMetrics(font).height();
    const int pad = style_ == Style::Rail ? 12 : 4;
    // Height is the 20-pixel icon, a 4-pixel gap, the text line and padding on both sides. For a
    // rail item with a 15-pixel line that is 20 + 4 + 15 + 24 = 63. Width is at least 64.
    return {std::max(64, QFontMetrics(font).horizontalAdvance(label_) + 16), 20 + 4 + text + 2 * pad};
}

void DashboardTabItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rail = style_ == Style::Rail;
    QFont font;
    QColor color;
    if (rail) {
        font = textFont(kRailLabelSize, selected_ ? QFont::DemiBold : QFont::Medium);
        color = selected_ ? AppColors::grey800 : AppColors::grey;
    } else {
        font = textFont(kBarLabelSize, selected_ ? QFont::DemiBold : QFont::Normal);
        color = selected_ ? AppColors::primary : AppColors::grey600;
    }
    const int textHeight = QFontMetrics(font).height();
    const int icon = 20;
    const int block = icon + 4 + textHeight;
    // Centres the icon-and-label block vertically; the label sits 4 pixels below the icon.
    const int top = (height() - block) / 2;
    const QRect iconBox((width() - icon) / 2, top, icon, icon);
    if (rail && selected_) {
        // Pill behind the selected icon.
        QColor pill = AppColors::primary;
        pill.setAlpha(28);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pill);
        // The pill reaches 18 pixels past each side of the icon and 4 pixels above and below it.
        painter.drawRoundedRect(QRectF(iconBox).adjusted(-18, -4, 18, 4), 14, 14);
    }
    painter.drawPixmap(iconBox.topLeft(), assetPicture(shownIcon(), QSize(icon, icon), devicePixelRatioF()));
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, top + icon + 4, width(), textHeight), Qt::AlignHCenter | Qt::AlignTop, label_);
    // The frame is drawn only when focus should be shown as keyboard focus, so a mouse click alone
    // draws no frame.
    if (showsKeyboardFocus(this)) {
        QColor frame = AppColors::primary;
        frame.setAlpha(110);
        painter.setPen(QPen(frame, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
    }
}

void DashboardTabItem::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked, the same path as a mouse press, so the dashboard's selectTab
        // runs.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace stocura
