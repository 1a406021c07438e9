#pragma once

namespace stocura {

// Focus frames show while the user works with the keyboard and go as soon as
// the mouse is pressed anywhere in the window, as on the web. Qt drops them
// only when a click moves the focus; most of our controls do not take the
// focus on a click, and every page hands its first control the focus, so
// after one Tab every page opened by mouse would show a frame. One filter on
// the application, installed once (the navigator does it when it is built).
void installPointerHidesFocusFrames();

}  // namespace stocura
