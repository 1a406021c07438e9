/*
 * Keeps a stack of entries, each holding a widget, optional settings, a popup flag, a shared
 * completion and a remembered focus control. Page widgets live in one QStackedWidget child, while
 * popups are direct children laid over the whole navigator. Every push goes through addEntry,
 * which records the focus of the route being covered; updateVisibility then shows the top page,
 * shows the popups above it and hides the rest, and moves the focus. Removal runs takeEntry,
 * updateVisibility, the observer notification, then dispose, which hides the widget at once and
 * queues its deletion and the delivery of its result. The back keys and the mouse back button go
 * through maybePop, and a focus lost to nothing is handled by keepFocus.
 */
#include "core/routes/navigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QStackedWidget>

#include <utility>

#include "async/detached.h"
#include "core/routes/navigator_key.h"
#include "core/routes/pop_scope.h"
#include "core/routes/popup_route.h"
#include "core/widget/enter_activation.h"
#include "core/widget/focus_frame_visibility.h"
#include "core/widget/widget_ports.h"

namespace stocura {

namespace {
// The dynamic property under which setFirstFocus stores a QPointer to the control a page wants
// focused first.
constexpr char kFirstFocusProperty[] = "navigatorFirstFocus";

// A control qualifies only if it still exists, lies inside the route, would be visible when the
// route is shown and is enabled; a null control or one moved elsewhere fails.
bool canTakeFocus(const QWidget* control, const QWidget* route) {
    return control && route->isAncestorOf(control) && control->isVisibleTo(route) && control->isEnabled();
}
}  // namespace

Navigator::Navigator(RouteFactory routeFactory, QWidget* parent)
    : QWidget(parent), factory_(std::move(routeFactory)), pages_(new QStackedWidget(this)) {
    // From now on holders navigate and show feedback through the widgets.
    installWidgetPorts();
    pages_->setObjectName(QStringLiteral("NavigatorPages"));
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)}) {
        auto* shortcut = new QShortcut(key, this);
        // WidgetWithChildrenShortcut fires these keys only while the focus is inside the
        // navigator, which is why keepFocus restores the focus when it goes nowhere.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Goes through maybePop so that a PopScope in the top route can refuse the back action.
        connect(shortcut, &QShortcut::activated, this, [this] { maybePop(); });
    }
    // The mouse's back button: presses reach the widget under the cursor, not
    // this one, so they are watched application-wide.
    qApp->installEventFilter(this);
    installEnterActivation();
    installPointerHidesFocusFrames();
    // A focused widget that is deleted or hidden with nothing to pass the
    // focus to leaves none: key presses then reach no shortcut of this one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Queued so the widget that lost the focus has finished being deleted or hidden before
        // keepFocus checks again.
        if (!now) QMetaObject::invokeMethod(this, &Navigator::keepFocus, Qt::QueuedConnection);
    });
}

Navigator::~Navigator() {
    // Undoes the application-wide filter installed in the constructor, so the application no
    // longer routes events to this object.
    qApp->removeEventFilter(this);
    // Routes still on the stack die with the navigator; whoever awaits them
    // is not resumed (there is nothing left to come back to).
}

// Walks up the parents from context so a widget inside a nested navigator finds the innermost one;
// otherwise falls back to the navigator bound to the key, which may be null.
Navigator* Navigator::of(const QWidget* context) {
    for (const QObject* o = context; o; o = o->parent()) {
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QObject*>(o))) return navigator;
    }
    return Config::navigatorKey().currentState();
}

Navigator::Entry Navigator::makePageEntry(const QString& name, const QVariant& arguments) {
    // Whatever the factory throws propagates before any state changes; with no factory the route
    // is empty.
    AppRoute route = factory_ ? factory_(RouteSettings{name, arguments}) : AppRoute{};
    Entry entry;
    if (route.builder) entry.widget = route.builder();
    // Ensures every entry has a widget, even when the builder is missing or returns null.
    if (!entry.widget) entry.widget = new QWidget();
    if (!route.pageName.isEmpty()) entry.widget->setProperty("pageName", route.pageName);
    entry.settings = std::move(route.settings);
    return entry;
}

RouteResult Navigator::addEntry(Entry entry) {
    // Remembers which control inside the route about to be covered has the focus, so focusTopRoute
    // can restore it when that route is back on top.
    if (!entries_.empty() && entries_.back().widget) {
        QWidget* focused = QApplication::focusWidget();
        if (focused && entries_.back().widget->isAncestorOf(focused)) entries_.back().focus = focused;
    }
    // Each entry gets a fresh completion, shared with the returned RouteResult and completed later
    // by dispose.
    entry.completion = std::make_shared<RouteCompletion>();
    // Popups are recognized by type, not by the push method used, so push with a PopupRoute also
    // makes a popup entry.
    entry.isPopup = qobject_cast<PopupRoute*>(entry.widget.data()) != nullptr;
    if (entry.isPopup) {
        // Popups are direct children sized to the whole navigator so that they cover the page
        // stack.
        entry.widget->setParent(this);
        entry.widget->setGeometry(rect());
    } else {
        pages_->addWidget(entry.widget);
    }
    entries_.push_back(entry);
    updateVisibility();
    return RouteResult(entry.completion);
}

RouteResult Navigator::pushNamed(const QString& name, const QVariant& arguments) {
    Entry entry = makePageEntry(name, arguments);
    // Taken before the push so observers receive the route that was on top before, or none for the
    // first push.
    const auto previous = topRoute();
    RouteResult result = addEntry(std::move(entry));
    notifyPush(*topRoute(), previous);
    return result;
}

RouteResult Navigator::push(QWidget* page, std::optional<RouteSettings> settings) {
    Entry entry;
    // A null page is replaced by an empty widget so the entry still has something to show.
    entry.widget = page ? page : new QWidget();
    entry.settings = std::move(settings);
    const auto previous = topRoute();
    RouteResult result = addEntry(std::move(entry));
    notifyPush(*topRoute(), previous);
    return result;
}

RouteResult Navigator::pushPopup(PopupRoute* popup) {
    Entry entry;
    entry.widget = popup;
    const auto previous = topRoute();
    RouteResult result = addEntry(std::move(entry));
    notifyPush(*topRoute(), previous);
    return result;
}

RouteResult Navigator::pushReplacementNamed(const QString& name, const QVariant& arguments, const QVariant& result) {
    Entry entry = makePageEntry(name, arguments);  // may throw: nothing changed yet
    // An empty stack has nothing to replace, so this becomes a plain pushNamed.
    if (entries_.empty()) return pushNamed(name, arguments);
    const RouteInfo oldInfo = infoOf(depth() - 1);
    // The old route leaves before the new one is added, so depth is unchanged; its disposal and
    // result wait until observers have seen the replacement.
    Entry old = takeEntry(depth() - 1);
    RouteResult added = addEntry(std::move(entry));
    notifyReplace(*topRoute(), oldInfo);
    dispose(std::move(old), result);
    return added;
}

RouteResult Navigator::pushNamedAndRemoveUntil(const QString& name, const RoutePredicate& keep,
                                               const QVariant& arguments) {
    Entry entry = makePageEntry(name, arguments);  // may throw: nothing changed yet
    const auto previous = topRoute();
    RouteResult added = addEntry(std::move(entry));
    const RouteInfo pushed = *topRoute();
    notifyPush(pushed, previous);
    // Walks down from the route just beneath the new one; erasing index i shifts only the entries
    // above it. Example: A, B, C plus new D, with keep true for A, removes C then B, leaving A and
    // D.
    for (int i = depth() - 2; i >= 0; --i) {
        const RouteInfo info = infoOf(i);
        // With an empty keep, every route below the new one is removed.
        if (keep && keep(info)) break;
        Entry removed = takeEntry(i);
        updateVisibility();
        // previous is the route below the removed one, or none when the bottom route was removed.
        notifyRemove(info, i > 0 ? std::optional<RouteInfo>(infoOf(i - 1)) : std::nullopt);
        dispose(std::move(removed), QVariant());
    }
    return added;
}

// pop, popUntil, maybePop and removeRoute leave the stack unchanged when only one route is left.
bool Navigator::canPop() const { return entries_.size() > 1; }

void Navigator::pop(const QVariant& result) {
    if (!canPop()) return;
    // The info is read before takeEntry, while the entry and its index are still on the stack.
    const RouteInfo info = infoOf(depth() - 1);
    Entry top = takeEntry(depth() - 1);
    updateVisibility();
    notifyPop(info, topRoute());
    dispose(std::move(top), result);
}

void Navigator::popUntil(const RoutePredicate& keep) {
    while (canPop()) {
        // Checks the top route before each pop, and stops at the last route even if keep never
        // matches.
        if (keep && keep(*topRoute())) return;
        pop();
    }
}

bool Navigator::maybePop(const QVariant& result) {
    if (entries_.empty() || !entries_.back().widget) return false;
    // Asks every PopScope anywhere inside the top route's widget, including those in nested
    // children.
    const QList<PopScope*> scopes = entries_.back().widget->findChildren<PopScope*>();
    // One refusing scope cancels the pop; every scope is then told it did not happen, and the
    // action still counts as handled.
    const bool refused = std::any_of(scopes.begin(), scopes.end(), [](PopScope* s) { return !s->canPop(); });
    if (refused) {
        for (PopScope* scope : scopes) scope->popInvoked(false);
        return true;
    }
    // With only the last route left, the action is reported as unhandled so that something else
    // can react.
    if (!canPop()) return false;
    pop(result);
    // Scopes are told after the pop; their widgets still exist because dispose defers the
    // deletion.
    for (PopScope* scope : scopes) scope->popInvoked(true);
    return true;
}

void Navigator::removeRoute(QWidget* widget, const QVariant& result) {
    if (!widget || !canPop()) return;
    for (int i = depth() - 1; i >= 0; --i) {
        QWidget* routeWidget = entries_[i].widget;
        // Searches from the top and takes the first route whose widget is the given widget or one
        // of its ancestors.
        if (!routeWidget || (routeWidget != widget && !routeWidget->isAncestorOf(widget))) continue;
        // The top route closes through pop and is reported with didPop; a lower route is reported
        // with didRemove, with the current top as previous.
        if (i == depth() - 1) {
            pop(result);
            return;
        }
        const RouteInfo info = infoOf(i);
        Entry removed = takeEntry(i);
        updateVisibility();
        notifyRemove(info, topRoute());
        dispose(std::move(removed), result);
        return;
    }
}

std::vector<RouteInfo> Navigator::routes() const {
    std::vector<RouteInfo> out;
    for (int i = 0; i < depth(); ++i) out.push_back(infoOf(i));
    return out;
}

std::optional<RouteInfo> Navigator::topRoute() const {
    if (entries_.empty()) return std::nullopt;
    return infoOf(depth() - 1);
}

QWidget* Navigator::currentPage() const {
    // Skips popups from the top down: with a page P and a sheet above it, P is returned.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->isPopup) return it->widget;
    }
    return nullptr;
}

QWidget* Navigator::topWidget() const { return entries_.empty() ? nullptr : entries_.back().widget.data(); }

void Navigator::addObserver(NavigatorObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Navigator::removeObserver(NavigatorObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Callers pass an index in 0..depth()-1.
RouteInfo Navigator::infoOf(int index) const {
    const Entry& e = entries_[static_cast<std::size_t>(index)];
    return RouteInfo{e.widget.data(), e.settings, e.isPopup, index};
}

Navigator::Entry Navigator::takeEntry(int index) {
    // The entry is moved out before the erase so its widget pointer and completion survive the
    // removal.
    Entry entry = std::move(entries_[static_cast<std::size_t>(index)]);
    entries_.erase(entries_.begin() + index);
    // Waiting coroutines of the route stop at their next StillShown check,
    // before the widget is gone.
    if (entry.widget) markClosed(entry.widget);
    return entry;
}

// Hides the widget at once and, for a page, detaches it from the stacked widget.
void Navigator::dispose(Entry entry, QVariant result) {
    if (QWidget* widget = entry.widget) {
        widget->hide();
        if (!entry.isPopup) pages_->removeWidget(widget);
    }
    // Not deleted here: the caller may be running inside the widget (a
    // button closing its own route).
    QMetaObject::invokeMethod(
        this,
        [widget = entry.widget, completion = entry.completion, result = std::move(result)] {
            // The QPointer reads null if the widget was already destroyed, and deleting null does
            // nothing; the result is delivered only after the widget is gone.
            delete widget.data();
            if (completion) completion->complete(result);
        },
        Qt::QueuedConnection);
    emit stackChanged();
}

void Navigator::updateVisibility() {
    // Finds the highest page entry; popups above it are shown and popups below it are hidden.
    // Example: page A, popup X, page B, popup Y gives topPage 2, so Y shows and X hides.
    int topPage = -1;
    for (int i = depth() - 1; i >= 0; --i) {
        if (!entries_[static_cast<std::size_t>(i)].isPopup) {
            topPage = i;
            break;
        }
    }
    if (topPage >= 0 && entries_[static_cast<std::size_t>(topPage)].widget)
        pages_->setCurrentWidget(entries_[static_cast<std::size_t>(topPage)].widget);
    // Keeps the stacked widget beneath every popup sibling.
    pages_->lower();
    for (int i = 0; i < depth(); ++i) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (!e.isPopup || !e.widget) continue;
        if (i > topPage) {
            e.widget->setGeometry(rect());
            e.widget->show();
            e.widget->raise();
        } else {
            e.widget->hide();
        }
    }
    focusTopRoute();
    emit stackChanged();
}

void Navigator::setFirstFocus(QWidget* page, QWidget* control) {
    // Stored as a QPointer so that a control destroyed later reads back as null and canTakeFocus
    // refuses it.
    if (page) page->setProperty(kFirstFocusProperty, QVariant::fromValue(QPointer<QWidget>(control)));
}

void Navigator::focusTopRoute() {
    QWidget* top = topWidget();
    if (!top) return;
    // Hiding the route beneath may already have moved the focus into the
    // new one, to whatever came next in the focus chain.
    const bool arrived = top != focusedRoute_;
    focusedRoute_ = top;
    const bool inside = top->isAncestorOf(QApplication::focusWidget());
    if (!arrived && inside) return;
    // The remembered control is used at most once; after that, the next arrival falls back to the
    // first-focus control or the route itself.
    const QPointer<QWidget> remembered = std::exchange(entries_.back().focus, nullptr);
    auto* popup = qobject_cast<PopupRoute*>(top);
    // Called whenever the popup has just come on top or the focus is outside it.
    if (popup) popup->routeShown();
    if (canTakeFocus(remembered, top)) {
        remembered->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A popup gets neither the first-focus control nor the route-level focus here.
    if (popup) return;
    const auto first = top->property(kFirstFocusProperty).value<QPointer<QWidget>>();
    // The route itself takes the focus only when the focus is not already somewhere inside it.
    if (canTakeFocus(first, top))
        first->setFocus(Qt::OtherFocusReason);
    else if (!inside)
        top->setFocus(Qt::OtherFocusReason);
}

void Navigator::keepFocus() {
    // Does nothing when a widget already has the focus, the navigator is hidden or another window
    // is active; an active popup or modal widget also keeps the focus.
    if (QApplication::focusWidget() || !isVisible() || QApplication::activeWindow() != window()) return;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
    if (QWidget* top = topWidget()) top->setFocus(Qt::OtherFocusReason);
}

void Navigator::notifyPush(const RouteInfo& route, const std::optional<RouteInfo>& previous) {
    // Iterates over a copy so an observer may add or remove observers during the call.
    for (NavigatorObserver* o : std::vector(observers_)) o->didPush(route, previous);
}
void Navigator::notifyPop(const RouteInfo& route, const std::optional<RouteInfo>& previous) {
    for (NavigatorObserver* o : std::vector(observers_)) o->didPop(route, previous);
}
void Navigator::notifyRemove(const RouteInfo& route, const std::optional<RouteInfo>& previous) {
    for (NavigatorObserver* o : std::vector(observers_)) o->didRemove(route, previous);
}
void Navigator::notifyReplace(const RouteInfo& newRoute, const RouteInfo& oldRoute) {
    for (NavigatorObserver* o : std::vector(observers_)) o->didReplace(newRoute, oldRoute);
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // pages_ and every popup are resized directly to the navigator's full rect.
    pages_->setGeometry(rect());
    for (const Entry& e : entries_) {
        if (e.isPopup && e.widget) e.widget->setGeometry(rect());
    }
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    // Filtering on qApp sees every press before the target widget does; only the back button is
    // considered.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only the innermost navigator of the pressed widget acts, and only
        // when nothing (a loading overlay) covers it.
        if (widget && (widget == this || isAncestorOf(widget))) {
            const QWidget* w = widget;
            while (w && !qobject_cast<const Navigator*>(w)) w = w->parentWidget();
            if (w == this) {
                maybePop();
                // Consumes the press so the widget under the cursor does not also receive it.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace stocura
