#pragma once

#include <QPointer>
#include <QWidget>

#include "core/routes/navigator.h"

namespace stocura {

// Bound to the root navigator once the root view exists; code without a
// screen at hand navigates and shows sheets through it.
class NavigatorKey {
public:
    Navigator* currentState() const { return navigator_.data(); }
    // The widget on which application-wide sheets and dialogs are shown.
    QWidget* currentContext() const;
    void bind(Navigator* navigator) { navigator_ = navigator; }

private:
    QPointer<Navigator> navigator_;
};

struct Config {
    static NavigatorKey& navigatorKey();
};

}  // namespace stocura
