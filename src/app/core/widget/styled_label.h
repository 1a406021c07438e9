#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace stocura {

// A label in the theme's font at `size` design units (converted with sp),
// with the given weight and colour (an invalid colour keeps the palette's).
QLabel* styledLabel(const QString& text, double size, QFont::Weight weight = QFont::Normal, QColor color = QColor(),
                    QWidget* parent = nullptr);

// Gives `widget` (and what it holds) a text colour that the application's
// style sheet cannot override, as it does colours set through the palette.
void setTextColor(QWidget* widget, QColor color);
// The same with a separate colour for the disabled state.
void setTextColors(QWidget* widget, QColor enabled, QColor disabled);

// The theme's font at `size` design units (converted with sp).
QFont styledFont(double size, QFont::Weight weight = QFont::Normal);

}  // namespace stocura
