#pragma once

#include <QWidget>

#include <memory>

#include "core/navigation/screen_context.h"

namespace stocura {

// The screen context of a page: shown while the page exists, navigating
// through the navigator that holds it (else the root navigator).
std::shared_ptr<ScreenContext> screenContextOf(QWidget* page);
// The root navigator of Config::navigatorKey() as a screen context (what
// rootScreenProvider gives).
std::shared_ptr<ScreenContext> rootScreenContext();

}  // namespace stocura
