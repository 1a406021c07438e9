#pragma once

#include <QWidget>

#include <memory>

#include "core/navigation/screen_context.h"

namespace stocura {

// The screen context of a page: shown while the page exists, navigating
// through the navigator that holds it (else the root navigator).
std::shared_ptr<ScreenContext> screenContextOf(QWidget* page);

}  // namespace stocura
