#pragma once

#include <QString>

#include <stdexcept>

namespace stocura {

// A route was pushed with an argument of a kind its page cannot take. This is
// a programming error: the push fails with it and no route is added.
class RouteTypeError : public std::invalid_argument {
public:
    RouteTypeError(const QString& route, const QString& expected, const QString& got)
        : std::invalid_argument(QStringLiteral("Route %1 expects %2, got %3").arg(route, expected, got).toStdString()) {
    }
};

}  // namespace stocura
