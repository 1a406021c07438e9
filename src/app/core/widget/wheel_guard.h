#pragma once

class QWidget;

namespace stocura {

// For a value control (dropdown, slider) on a page that scrolls: until the
// user clicks or tabs into it, the wheel goes past it to the page, which
// scrolls; the value stays. Once focused, it takes the wheel as usual.
// Without this, scrolling a form with the pointer resting on a control
// turns its value, and a dropdown reports that as the user's choice.
void passWheelUntilFocused(QWidget* control);

}  // namespace stocura
