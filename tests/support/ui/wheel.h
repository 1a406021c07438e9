#pragma once

class QWidget;

namespace stocura::testing {

// Turns the mouse wheel one step over the middle of `widget` as the window
// system delivers it: to the widget under the pointer first and, when that
// one leaves it, on to its parents; a control whose focus policy takes the
// wheel is focused by it. Negative `angleY` turns towards the user (down).
void turnWheelOver(QWidget* widget, int angleY);

}  // namespace stocura::testing
