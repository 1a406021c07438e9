/*
 * Adapts the navigation and feedback ports to widgets. Navigation calls reach a Navigator either
 * through the root navigator key or by walking up a context's QObject parents. Feedback calls go
 * to the global ToastOverlay or to the SnackBarHost found for a widget. Each call does nothing
 * when its target is absent. installWidgetPorts registers both adapters and the default
 * session-expired presenter.
 */
#include "core/widget/widget_ports.h"

#include <QColor>

#include "core/port/feedback_port.h"
#include "core/port/navigation_port.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/utils/utils.h"
#include "core/widget/session_expired_sheet.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/toast_overlay.h"

namespace stocura {

namespace {

class WidgetNavigationPort final : public NavigationPort {
public:
    // A root view exists exactly when the root navigator key has a current context.
    bool hasRootView() const override { return Config::navigatorKey().currentContext() != nullptr; }

    void clearStackTo(const QString& route) override {
        if (Navigator* navigator = Config::navigatorKey().currentState())
            navigator->pushNamedAndRemoveUntil(route, noRoute());
    }

    void popRouteOf(QObject* context) override {
        if (Navigator* navigator = navigatorOf(context)) navigator->pop();
    }

    void pushNamedFrom(QObject* context, const QString& route, const QVariant& argument) override {
        if (Navigator* navigator = navigatorOf(context)) navigator->pushNamed(route, argument);
    }

private:
    // The search starts at the context itself, so a Navigator passed as the context is used
    // directly, and otherwise the nearest Navigator ancestor is used.
    static Navigator* navigatorOf(QObject* context) {
        for (QObject* o = context; o; o = o->parent()) {
            if (auto* navigator = qobject_cast<Navigator*>(o)) return navigator;
        }
        return nullptr;
    }
};

class WidgetFeedbackPort final : public FeedbackPort {
public:
    void showToast(const QString& text) override {
        if (ToastOverlay* overlay = ToastOverlay::global()) overlay->showToast(text);
    }

    void showBar(const QString& text, BarKind kind, const QObject* context) override {
        const auto* widget = qobject_cast<const QWidget*>(context);
        // A null context is passed on as a null widget. Only a context that is an object but not a
        // widget is dropped.
        if (context && !widget) return;  // not on a screen
        // The error kind takes the error colour; any other kind takes the success colour.
        const QRgb color = kind == BarKind::error ? Utils::kErrorBarColor : Utils::kSuccessBarColor;
        if (SnackBarHost* host = SnackBarHost::of(widget)) host->showSnackBar(text, QColor::fromRgba(color));
    }

    void showLoading() override {
        if (ToastOverlay* overlay = ToastOverlay::global()) overlay->showLoading();
    }

    void hideLoading() override {
        if (ToastOverlay* overlay = ToastOverlay::global()) overlay->dismissAllLoading();
    }
};

}  // namespace

void installWidgetPorts() {
    // The static's initializer runs once, and C++ makes its first run thread-safe, so the calls
    // made by each Navigator after the first register nothing.
    static const bool installed = [] {
        NavigationPort::install(std::make_shared<WidgetNavigationPort>());
        FeedbackPort::install(std::make_shared<WidgetFeedbackPort>());
        SessionExpiredPresenter::installDefault([] { return std::make_shared<SessionExpiredSheetPresenter>(); });
        return true;
    }();
    (void)installed;
}

}  // namespace stocura
