#include "features/audit/provider/audit_scan_engine.h"

#include "core/routes/navigator.h"

namespace stocura {

void popRouteOf(QWidget* context) {
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(w)) {
            navigator->pop();
            return;
        }
    }
}

}  // namespace stocura
