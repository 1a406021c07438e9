#pragma once

#include <QWidget>

#include <functional>

namespace stocura {

// Runs `callback` once, on the turn of the event loop after `widget` has
// next been painted (for a new page: after its first frame). Nothing runs
// when the widget is destroyed before that.
void addPostFrameCallback(QWidget* widget, std::function<void()> callback);

// The same after the next paint of the window that holds `widget` (as it is
// at that paint), whether or not `widget` itself was drawn: for a view kept
// hidden beside the shown one (a dashboard tab) whose first frame is its
// window's.
void addWindowPostFrameCallback(QWidget* widget, std::function<void()> callback);

}  // namespace stocura
