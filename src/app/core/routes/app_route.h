#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/routes/route_settings.h"

namespace stocura {

// A page route as the route table makes it: which page, with which argument,
// and the settings the route keeps (most routes keep none, so their pages
// cannot read a name or an argument from their route). The builder makes the
// page from the captured argument each time it is called.
struct AppRoute {
    QString pageName;
    QVariant pageArgument;
    std::optional<RouteSettings> settings;
    std::function<QWidget*()> builder;
};

}  // namespace stocura
