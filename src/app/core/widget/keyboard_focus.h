#pragma once

#include <QWidget>

namespace stocura {

// Focus frames show only while focus is moved with the keyboard, as the
// platform styles do: a page whose first control takes focus when it opens
// draws no frame until the user presses Tab.
inline bool showsKeyboardFocus(const QWidget* widget) {
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

}  // namespace stocura
