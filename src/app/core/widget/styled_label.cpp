#include "core/widget/styled_label.h"

#include <QApplication>

#include <cmath>

#include "core/utils/responsive_scale.h"

namespace stocura {

QFont styledFont(double size, QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(ResponsiveNum::sp(size)))));
    font.setWeight(weight);
    return font;
}

QLabel* styledLabel(const QString& text, double size, QFont::Weight weight, QColor color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(styledFont(size, weight));
    if (color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    return label;
}

}  // namespace stocura
