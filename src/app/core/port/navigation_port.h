#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QObject;

namespace stocura {

// What records, services and holders may ask of navigation without knowing
// widgets. The UI layer installs the implementation over its navigators when
// it builds the first one; until then there is no root view and nothing moves.
class NavigationPort {
public:
    virtual ~NavigationPort() = default;

    // True while a root view exists to show application-wide sheets on.
    virtual bool hasRootView() const { return false; }
    // Opens `route` on the root navigator and removes every route below it.
    virtual void clearStackTo(const QString& route) { (void)route; }
    // Closes the top route of the navigator that shows `context` (a widget of
    // the screen asking); nothing when it is shown by none.
    virtual void popRouteOf(QObject* context) { (void)context; }
    // Opens `route` with `argument` on top of the navigator that shows
    // `context`; nothing when it is shown by none.
    virtual void pushNamedFrom(QObject* context, const QString& route, const QVariant& argument = {}) {
        (void)context;
        (void)route;
        (void)argument;
    }

    // The installed port, else one that does nothing.
    static NavigationPort& current();
    // Installs `port` (none: the one that does nothing) and gives back the
    // port it replaces, so a test can put it back.
    static std::shared_ptr<NavigationPort> install(std::shared_ptr<NavigationPort> port);
};

}  // namespace stocura
