#pragma once

class QWidget;

namespace stocura {

// Gives every widget under `root` (and `root` itself) the fonts and lengths
// it would get if built at the factors now: explicit font sizes, fixed,
// minimum and maximum sizes, contents margins, layout margins, spacings and
// fixed spacers; a label's picture that filled its fixed box is redrawn at
// the new box's size. A length is taken as made by the conversion that made it
// while the previous factors held (ScaleLog); lengths no conversion made
// (a one-pixel rule, a size derived from the window) stay as they are.
// Called once the factors changed, before anything is laid out at them.
void rescaleBuiltWidgets(QWidget* root);

}  // namespace stocura
