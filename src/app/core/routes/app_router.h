#pragma once

#include <QWidget>

#include "core/routes/route_settings.h"

namespace stocura {

// Builds the page of a named route.
QWidget* generateRoute(const RouteSettings& settings);

}  // namespace stocura
