#pragma once

#include <QWidget>

#include <functional>

namespace stocura {

// Runs `callback` once, on the turn of the event loop after `widget` has
// next been painted (for a new page: after its first frame). Nothing runs
// when the widget is destroyed before that.
void addPostFrameCallback(QWidget* widget, std::function<void()> callback);

}  // namespace stocura
