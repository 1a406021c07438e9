#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/routes/app_route.h"
#include "core/routes/navigator_observer.h"
#include "core/routes/route_info.h"
#include "core/routes/route_result.h"
#include "core/routes/route_settings.h"

class QStackedWidget;

namespace stocura {

class PopupRoute;

// The application's route stack. Page routes fill the navigator (the top one
// is shown); popup routes (sheets, dialogs) are drawn over the page beneath.
//
// Closing a route takes it off the stack at once (observers, depth and the
// top route change immediately) and turns the StillShown guards of its
// widget and everything inside it false; the widget is hidden and destroyed
// on the next turn of the event loop, so a button may close its own route
// from its click handler. Right after the widget is destroyed the route's
// result is delivered to whoever awaits it.
//
// The back action (Esc, Alt+Left, the mouse's back button) goes through
// maybePop, which a PopScope inside the top route can refuse.
//
// Keyboard focus: a route that comes on top gets back the control that had
// the focus when it was covered, else the control its page named with
// setFirstFocus, else the route itself. When the focused widget goes away
// (a view redrawn under it) the top route takes the focus, so the back
// action and Tab keep working.
class Navigator : public QWidget {
    Q_OBJECT
public:
    // Turns a route name and argument into a page route; may throw
    // RouteTypeError, in which case the push fails and nothing is added.
    using RouteFactory = std::function<AppRoute(const RouteSettings&)>;

    explicit Navigator(RouteFactory routeFactory, QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator that holds `context` (nearest ancestor), else the root
    // navigator of Config::navigatorKey(); none when neither exists.
    static Navigator* of(const QWidget* context);

    RouteResult pushNamed(const QString& name, const QVariant& arguments = {});
    // Pushes a page that was built by hand; it keeps `settings` when given.
    RouteResult push(QWidget* page, std::optional<RouteSettings> settings = std::nullopt);
    // Pushes a sheet or a dialog.
    RouteResult pushPopup(PopupRoute* popup);
    // Replaces the top route; the replaced route completes with `result`.
    RouteResult pushReplacementNamed(const QString& name, const QVariant& arguments = {}, const QVariant& result = {});
    // Pushes the route, then removes every route below it down to the first
    // one for which `keep` is true (noRoute() clears the whole stack).
    RouteResult pushNamedAndRemoveUntil(const QString& name, const RoutePredicate& keep,
                                        const QVariant& arguments = {});

    bool canPop() const;
    // Closes the top route with `result`. The last route is never closed.
    void pop(const QVariant& result = {});
    // Closes routes from the top until `keep` is true for the top one.
    void popUntil(const RoutePredicate& keep);
    // The back action: asks the top route's PopScopes first. True when the
    // action was handled (a route closed or a scope refused it).
    bool maybePop(const QVariant& result = {});
    // Closes the route whose widget is (or contains) `widget`, wherever it
    // is on the stack.
    void removeRoute(QWidget* widget, const QVariant& result = {});

    int depth() const { return static_cast<int>(entries_.size()); }
    std::vector<RouteInfo> routes() const;
    std::optional<RouteInfo> topRoute() const;
    // The top page route's widget (popups above it are not pages).
    QWidget* currentPage() const;
    // The top route's widget, page or popup.
    QWidget* topWidget() const;

    // The control that takes the keyboard focus when `page` opens (a form's
    // first field).
    static void setFirstFocus(QWidget* page, QWidget* control);

    void addObserver(NavigatorObserver* observer);
    void removeObserver(NavigatorObserver* observer);

signals:
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        std::optional<RouteSettings> settings;
        bool isPopup = false;
        std::shared_ptr<RouteCompletion> completion;
        // The focused control when another route covered this one.
        QPointer<QWidget> focus;
    };

    Entry makePageEntry(const QString& name, const QVariant& arguments);
    RouteResult addEntry(Entry entry);
    RouteInfo infoOf(int index) const;
    // Takes the entry at `index` off the stack and schedules its disposal.
    Entry takeEntry(int index);
    void dispose(Entry entry, QVariant result);
    void updateVisibility();
    void focusTopRoute();
    // The focus went nowhere: gives it to the top route, once the widget
    // that lost it is gone.
    void keepFocus();
    void notifyPush(const RouteInfo& route, const std::optional<RouteInfo>& previous);
    void notifyPop(const RouteInfo& route, const std::optional<RouteInfo>& previous);
    void notifyRemove(const RouteInfo& route, const std::optional<RouteInfo>& previous);
    void notifyReplace(const RouteInfo& newRoute, const RouteInfo& oldRoute);

    RouteFactory factory_;
    QStackedWidget* pages_;
    std::vector<Entry> entries_;
    std::vector<NavigatorObserver*> observers_;
    // The route that was last given the keyboard focus on coming on top.
    QPointer<QWidget> focusedRoute_;
};

}  // namespace stocura
