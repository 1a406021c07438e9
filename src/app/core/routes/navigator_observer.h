#pragma once

#include "core/routes/route_info.h"

namespace stocura {

// Told about every change of a navigator's stack, after the change is made.
// `previous` is the route that was on top before (none for the first push).
class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(const RouteInfo& /*route*/, const std::optional<RouteInfo>& /*previous*/) {}
    virtual void didPop(const RouteInfo& /*route*/, const std::optional<RouteInfo>& /*previous*/) {}
    virtual void didRemove(const RouteInfo& /*route*/, const std::optional<RouteInfo>& /*previous*/) {}
    virtual void didReplace(const RouteInfo& /*newRoute*/, const RouteInfo& /*oldRoute*/) {}
};

}  // namespace stocura
