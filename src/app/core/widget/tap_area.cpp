/*
 * Turns a content widget into one clickable button. The content and all its descendants at
 * construction are made transparent to the mouse so every press reaches the TapArea. Size and
 * height-for-width follow the layout, and a click from the mouse, Space through the base class, or
 * Enter and Return runs onTap_.
 */
#include "core/widget/tap_area.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/widget/keyboard_focus.h"

namespace stocura {

TapArea::TapArea(QWidget* content, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), onTap_(std::move(onTap)) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content) {
        content->setParent(this);
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Covers only the descendants present now; children added later still take the mouse.
        for (QWidget* child : content->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(content);
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Copies the callback before calling it, so it survives if onTap_ is reassigned during the
        // call; an empty callback does nothing.
        if (auto action = onTap_) action();
    });
}

QSize TapArea::sizeHint() const { return layout()->sizeHint(); }
QSize TapArea::minimumSizeHint() const { return layout()->minimumSize(); }
bool TapArea::hasHeightForWidth() const { return layout()->hasHeightForWidth(); }
int TapArea::heightForWidth(int width) const {
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
}

void TapArea::paintEvent(QPaintEvent*) {
    // Paints only the focus frame, and only when showsKeyboardFocus allows it and the area can
    // take focus.
    if (!showsKeyboardFocus(this) || focusPolicy() == Qt::NoFocus) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor frame = AppColors::primary;
    frame.setAlpha(110);
    painter.setPen(QPen(frame, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Inset by 1 px so the 1.5 px pen is not clipped at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}

void TapArea::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked, which runs onTap_.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace stocura
