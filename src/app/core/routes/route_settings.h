#pragma once

#include <QString>
#include <QVariant>

namespace stocura {

// A named route and its argument.
struct RouteSettings {
    QString name;
    QVariant arguments;
};

}  // namespace stocura
