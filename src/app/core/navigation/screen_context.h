#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "state/provider.h"

namespace stocura {

// What a holder may do with the screen that started one of its operations,
// without knowing widgets: ask whether it is still shown (after every wait),
// navigate from it, and show a toast. The UI layer makes one for a page
// (screenContextOf in core/routes); tests use a double.
class ScreenContext {
public:
    virtual ~ScreenContext() = default;

    virtual bool isShown() const = 0;
    // Pushes a named route on top of the stack that holds the screen.
    virtual void pushNamed(const QString& route, const QVariant& argument = {}) = 0;
    // Replaces the whole stack with one named route.
    virtual void clearStackTo(const QString& route) = 0;
    // The application's dark toast (Utils::showMyToast).
    virtual void showToast(const QString& text) = 0;
};

// The root navigator as a screen context: shown once the root view is built
// (Config::navigatorKey() is bound), for code that has no screen at hand.
extern const Provider<ScreenContext> rootScreenProvider;

}  // namespace stocura
