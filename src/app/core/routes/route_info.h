#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/routes/route_settings.h"

namespace stocura {

// What navigation code sees of a route on the stack.
struct RouteInfo {
    QWidget* widget = nullptr;
    std::optional<RouteSettings> settings;
    bool isPopup = false;  // a sheet or a dialog over the page beneath
    int index = 0;         // 0 is the bottom of the stack

    bool isFirst() const { return index == 0; }
    bool hasName(const QString& name) const { return settings && settings->name == name; }
};

using RoutePredicate = std::function<bool(const RouteInfo&)>;

// Common predicates of popUntil and pushNamedAndRemoveUntil.
inline RoutePredicate isFirstRoute() {
    return [](const RouteInfo& r) { return r.isFirst(); };
}
inline RoutePredicate noRoute() {
    return [](const RouteInfo&) { return false; };
}
inline RoutePredicate routeNamed(QString name) {
    return [name = std::move(name)](const RouteInfo& r) { return r.hasName(name); };
}

}  // namespace stocura
