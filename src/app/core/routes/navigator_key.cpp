/*
 * Supplies the single process-wide NavigatorKey and uses its bound navigator as the context
 * widget.
 */
#include "core/routes/navigator_key.h"

#include "core/routes/navigator.h"

namespace stocura {

QWidget* NavigatorKey::currentContext() const { return navigator_.data(); }

NavigatorKey& Config::navigatorKey() {
    static NavigatorKey key;
    return key;
}

}  // namespace stocura
