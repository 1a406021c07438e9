#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace stocura {

// A label in the theme's font at `size` design units (converted with sp),
// with the given weight and colour (an invalid colour keeps the palette's).
QLabel* styledLabel(const QString& text, double size, QFont::Weight weight = QFont::Normal, QColor color = QColor(),
                    QWidget* parent = nullptr);

// The theme's font at `size` design units (converted with sp).
QFont styledFont(double size, QFont::Weight weight = QFont::Normal);

}  // namespace stocura
