#pragma once

class QApplication;

namespace stocura {

// Gives every scroll bar of the application the theme's thin look (no arrow
// buttons, rounded grey handle). The look is set on each scroll bar as it is
// polished, not as an application style sheet: under an application-wide
// sheet Qt stops handing palettes down to child widgets. Installing twice
// does nothing.
void installThemedScrollBars(QApplication& app);

// Puts the light theme on the application: palette, font, no application
// style sheet, themed scroll bars. The root view and the page test harness
// both start with it.
void applyTheme(QApplication& app);

}  // namespace stocura
