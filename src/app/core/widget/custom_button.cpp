/*
 * AppButtonBase puts one content widget in a padded row inside a QAbstractButton. It pins the
 * height to the scaled design height and keeps the button enabled only while a press action is
 * set. A click runs a copy of that action. The two subclasses add only their options and painting:
 * a filled rounded box with a stepped shadow, or a 1-pixel outline with a hover and press tint.
 * Each subclass then draws the shared focus frame. The free functions build content widgets to
 * pass in as the child.
 */
#include "core/widget/custom_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "core/utils/responsive_scale.h"
#include "core/widget/keyboard_focus.h"
#include "core/widget/plain_text.h"

namespace stocura {

namespace {
// Only children that exist at the time of the call are covered; widgets added to the content later
// still take the mouse.
void passMouseThrough(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}
}  // namespace

// The width may be infinite, which means no fixed width. The height is in design units scaled by
// ResponsiveNum::h. The child is reparented to the button.
AppButtonBase::AppButtonBase(QWidget* child, std::function<void()> onPressed, double width, double height,
                             QWidget* parent)
    : QAbstractButton(parent),
      child_(child),
      radius_(ResponsiveNum::r(12)),
      designHeight_(static_cast<int>(std::lround(ResponsiveNum::h(height)))) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    const int hPad = static_cast<int>(std::lround(ResponsiveNum::w(12)));
    const int vPad = static_cast<int>(std::lround(ResponsiveNum::h(10)));
    layout->setContentsMargins(hPad, vPad, hPad, vPad);
    layout->setSpacing(0);
    if (child_) {
        child_->setParent(this);
        passMouseThrough(child_);
        layout->addWidget(child_, 0, Qt::AlignCenter);
    }
    // The height is always the design height; tall content eats into the
    // vertical padding rather than growing the button.
    if (child_) {
        // At a design height of 48 and vPad 10, a child 20 high has 14 spare and keeps margins of
        // 10. A child 40 high gets margins of 4. A child 60 high gets 0, because the negative
        // spare is clamped.
        const int spare = std::max(0, (designHeight_ - child_->sizeHint().height()) / 2);
        layout->setContentsMargins(hPad, std::min(vPad, spare), hPad, std::min(vPad, spare));
    }
    // A finite width is scaled and fixed. Otherwise the width is free from 0, and the height is
    // held by both a minimum and a maximum.
    if (std::isfinite(width)) {
        setFixedSize(static_cast<int>(std::lround(ResponsiveNum::w(width))), designHeight_);
    } else {
        setMinimumSize(0, designHeight_);
        setMaximumHeight(designHeight_);
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (auto action = onPressed_) action();  // a copy: the action may replace itself
    });
    // This runs last, so the enabled state follows the action given.
    setOnPressed(std::move(onPressed));
}

void AppButtonBase::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    // An empty action disables the button, and any non-empty one enables it.
    setEnabled(static_cast<bool>(onPressed_));
}

QSize AppButtonBase::sizeHint() const {
    // The width comes from the content's layout. The height is the design height whatever the
    // content asks.
    const QSize content = layout() ? layout()->sizeHint() : QSize();
    return {content.width(), designHeight_};
}

QSize AppButtonBase::minimumSizeHint() const { return {0, designHeight_}; }

void AppButtonBase::keyPressEvent(QKeyEvent* event) {
    // A disabled button ignores Enter and Return. Space and other keys keep QAbstractButton's
    // handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void AppButtonBase::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // The paint events read isEnabled() for fill, border and shadow, so a change of state must
    // repaint.
    if (event->type() == QEvent::EnabledChange) update();
}

void AppButtonBase::setForeground(QColor enabled, QColor disabled) {
    // All three text roles get the enabled colour in the Active and Inactive groups and the
    // disabled colour in the Disabled group. Labels then follow the button's state through the
    // palette alone.
    const auto withForeground = [&](QPalette p) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            p.setColor(QPalette::Active, role, enabled);
            p.setColor(QPalette::Inactive, role, enabled);
            p.setColor(QPalette::Disabled, role, disabled);
        }
        return p;
    };
    setPalette(withForeground(palette()));
    // The content gets the colours too: under the application's style sheet
    // a palette is not handed down to children. Content with a colour of
    // its own keeps it.
    if (!child_) return;
    QList<QWidget*> content = child_->findChildren<QWidget*>();
    content.prepend(child_);
    for (QWidget* w : content) {
        // WA_SetPalette marks widgets given their own palette, such as a buttonLabel with a valid
        // colour.
        if (!w->testAttribute(Qt::WA_SetPalette)) w->setPalette(withForeground(w->palette()));
    }
}

void AppButtonBase::paintFocusFrame(QPainter& painter, const QRectF& box, double radius) const {
    // Drawn only when showsKeyboardFocus says the focus came from the keyboard.
    if (!showsKeyboardFocus(this)) return;
    QPen pen(AppColors::primary.darker(130), 2);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), radius, radius);
}

CustomButton::CustomButton(QWidget* child, std::function<void()> onPressed, Options options, QWidget* parent)
    : AppButtonBase(child, std::move(onPressed), options.width, options.height, parent), options_(options) {
    setObjectName(QStringLiteral("CustomButton"));
    // An infinite width expands to fill the row; a finite one stays fixed.
    setSizePolicy(std::isfinite(options.width) ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    setForeground(Qt::white, QColor(0, 0, 0, 97));
}

void CustomButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Elevation is capped at 3 pixels, and a disabled button has none.
    const double lift = isEnabled() ? std::min(options_.elevation, 3.0) : 0.0;
    // The box is raised from the bottom by the lift so the shadow copies below it stay inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(1, 0.5, -1, -(lift + 0.5));
    // A soft shadow below the button, deeper with more elevation.
    for (int i = 1; i <= static_cast<int>(std::ceil(lift)); ++i) {
        painter.setPen(Qt::NoPen);
        // With a lift of 3, three copies are shifted down 1, 2 and 3 pixels at alpha 22, 16 and
        // 10. A lift of 1.5 rounds up to two copies.
        painter.setBrush(QColor(0, 0, 0, 28 - i * 6));
        painter.drawRoundedRect(box.translated(0, i), radius(), radius());
    }
    // A disabled fill ignores backgroundColor. Pressing darkens by 15% and hovering lightens by
    // 8%, and pressing wins when both apply.
    QColor fill = isEnabled() ? options_.backgroundColor : QColor(0, 0, 0, 31);
    if (isEnabled() && isDown())
        fill = fill.darker(115);
    else if (isEnabled() && underMouse())
        fill = fill.lighter(108);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius(), radius());
    paintFocusFrame(painter, box, radius());
}

CustomOutlinedButton::CustomOutlinedButton(QWidget* child, std::function<void()> onPressed, Options options,
                                           QWidget* parent)
    : AppButtonBase(child, std::move(onPressed), options.width, options.height, parent), options_(options) {
    setObjectName(QStringLiteral("CustomOutlinedButton"));
    // Preferred rather than Expanding, so it widens only when its parent stretches it.
    setSizePolicy(std::isfinite(options.width) ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    setForeground(QColor(0xFF424242), QColor(0, 0, 0, 97));
}

void CustomOutlinedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The tint appears only when the button is enabled and hovered or pressed: alpha 20 pressed,
    // 10 hovered.
    if (isEnabled() && (isDown() || underMouse())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, isDown() ? 20 : 10));
        painter.drawRoundedRect(box, radius(), radius());
    }
    // The outline is drawn after the tint so it stays on top.
    painter.setPen(QPen(isEnabled() ? options_.borderColor : QColor(0, 0, 0, 31), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, radius(), radius());
    paintFocusFrame(painter, box, radius());
}

QLabel* buttonLabel(const QString& text, double fontSize, QFont::Weight weight, QColor color) {
    auto* label = plainLabel(text);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    // The design size goes through ResponsiveNum::sp and is rounded to a whole pixel size.
    font.setPixelSize(static_cast<int>(std::lround(ResponsiveNum::sp(fontSize))));
    font.setWeight(weight);
    label->setFont(font);
    if (color.isValid()) {
        // Inside a button a label draws with ButtonText (its background
        // role is the button's), elsewhere with WindowText.
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        p.setColor(QPalette::ButtonText, color);
        label->setPalette(p);
    }
    return label;
}

QWidget* buttonLabelWithIcon(const QString& text, const QPixmap& icon, double fontSize, QFont::Weight weight) {
    // The row is returned without a parent; the button it is given to reparents it.
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(std::lround(ResponsiveNum::w(8))));
    auto* label = buttonLabel(text, fontSize, weight);
    // Object names let callers find the text and icon parts with findChild.
    label->setObjectName(QStringLiteral("ButtonText"));
    layout->addWidget(label);
    auto* image = new QLabel();
    image->setObjectName(QStringLiteral("ButtonIcon"));
    image->setPixmap(icon);
    layout->addWidget(image);
    return row;
}

QWidget* buttonIconWithLabel(const QPixmap& icon, QLabel* label) {
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(std::lround(ResponsiveNum::w(8))));
    // Stretches on both sides centre the icon and label as a pair.
    row->addStretch();
    auto* image = new QLabel(content);
    image->setPixmap(icon);
    row->addWidget(image);
    row->addWidget(label);
    row->addStretch();
    return content;
}

}  // namespace stocura
