#pragma once

#include <QColor>
#include <QMargins>
#include <QSize>

class QFrame;
class QWidget;

namespace stocura {

// Small helpers every page uses, so pages hold no literal lengths or colours.

// Design units to whole pixels: horizontal (w), vertical (h), radius or
// square side (r).
int scaledW(double designUnits);
int scaledH(double designUnits);
int scaledR(double designUnits);
// A square `designUnits` wide (scaled by w), e.g. a logo.
QSize squareW(double designUnits);
// A design font size to whole pixels (scaled by the text factor).
int scaledSp(double designUnits);

// The page's background colour from the theme, filled behind its children.
void paintPageBackground(QWidget* page);

// Insets of a page's body: the page inset at the sides, a bottom margin for
// the bottom button row, none at the top (the app bar is above).
QMargins pageInsets();

// A one-pixel horizontal line in `color` (the theme's divider colour when
// none is given), for rows and lists.
QFrame* horizontalRule(QColor color = QColor());

}  // namespace stocura
