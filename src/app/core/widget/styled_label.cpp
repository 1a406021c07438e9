/*
 * Makes theme fonts and coloured labels. The font size goes through sp and is rounded to at least
 * 1 px, and a text colour is set both through the palette and through a style sheet rule.
 */
#include "core/widget/styled_label.h"

#include <QApplication>

#include <cmath>

#include "core/utils/responsive_scale.h"

namespace stocura {

QFont styledFont(double size, QFont::Weight weight) {
    QFont font = QApplication::font();
    // Floored at 1 px because QFont needs a pixel size above zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(ResponsiveNum::sp(size)))));
    font.setWeight(weight);
    return font;
}

namespace {
QString cssColor(const QColor& c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
}  // namespace

void setTextColor(QWidget* widget, QColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
    // Replaces any style sheet the widget had before.
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(color)));
}

void setTextColors(QWidget* widget, QColor enabled, QColor disabled) {
    // The "*" rule covers the widget and its children, and the ":disabled" rule applies the second
    // colour while they are disabled.
    widget->setStyleSheet(QStringLiteral("* { color: %1; } *:disabled { color: %2; }")
                              .arg(cssColor(enabled), cssColor(disabled)));
}

QLabel* styledLabel(const QString& text, double size, QFont::Weight weight, QColor color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(styledFont(size, weight));
    if (color.isValid()) setTextColor(label, color);
    return label;
}

}  // namespace stocura
