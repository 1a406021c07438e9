#pragma once

#include "core/port/route_names.h"
#include "core/routes/app_route.h"
#include "core/routes/route_settings.h"
#include "core/routes/route_type_error.h"

namespace stocura {

// The route table: turns a route name (compared exactly, case-sensitively,
// as a whole) and its argument into the page route. An argument of a kind
// the page cannot take throws RouteTypeError; where the page needs an
// argument that is missing, the splash page is built instead; an unknown
// name builds the "Page not found" page.
AppRoute generateRoute(const RouteSettings& settings);

}  // namespace stocura
