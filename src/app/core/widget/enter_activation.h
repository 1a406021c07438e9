#pragma once

namespace stocura {

// Enter and Return do what Space does on the focused button (push and tool
// buttons, check boxes, switches, the application's own buttons and tap
// areas) and open a focused drop-down list, as a desktop user expects; Qt
// leaves them to the default button of a dialog. One filter on the
// application, installed once (the navigator does it when it is built).
void installEnterActivation();

}  // namespace stocura
