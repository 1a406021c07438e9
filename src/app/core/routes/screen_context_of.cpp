/*
 * Gives callers a ScreenContext that forwards pushes, stack clears and toasts to a navigator. The
 * page-bound context looks up the navigator that holds its page, and uses the root navigator from
 * Config::navigatorKey() once the page is gone. The root context always uses that root navigator.
 * When no navigator is found, a push or clear does nothing; toasts go out either way.
 */
#include "core/routes/screen_context_of.h"

#include <QPointer>

#include "core/routes/navigator_key.h"
#include "core/routes/navigator.h"
#include "core/routes/route_info.h"
#include "core/utils/utils.h"

namespace stocura {

namespace {

class PageScreenContext final : public ScreenContext {
public:
    explicit PageScreenContext(QWidget* page) : page_(page) {}

    // The QPointer turns null when the page widget is destroyed, so "shown" means the page still
    // exists.
    bool isShown() const override { return !page_.isNull(); }
    void pushNamed(const QString& route, const QVariant& argument) override {
        if (Navigator* navigator = navigatorOf()) navigator->pushNamed(route, argument);
    }
    void clearStackTo(const QString& route) override {
        // noRoute never matches, so every route beneath is removed and the pushed route is left
        // alone on the stack.
        if (Navigator* navigator = navigatorOf()) navigator->pushNamedAndRemoveUntil(route, noRoute());
    }
    void showToast(const QString& text) override { Utils::showMyToast(text); }

private:
    // While the page lives, its own navigator is used, which is null when the page is not inside
    // one. After the page dies, the QPointer is null and the root navigator takes over.
    Navigator* navigatorOf() const { return page_ ? Navigator::of(page_.data()) : Config::navigatorKey().currentState(); }
    QPointer<QWidget> page_;
};

class RootScreenContext final : public ScreenContext {
public:
    // Shown means the root navigator currently exists, whatever page is on top.
    bool isShown() const override { return Config::navigatorKey().currentState() != nullptr; }
    void pushNamed(const QString& route, const QVariant& argument) override {
        if (Navigator* navigator = Config::navigatorKey().currentState()) navigator->pushNamed(route, argument);
    }
    void clearStackTo(const QString& route) override {
        if (Navigator* navigator = Config::navigatorKey().currentState())
            navigator->pushNamedAndRemoveUntil(route, noRoute());
    }
    void showToast(const QString& text) override { Utils::showMyToast(text); }
};

}  // namespace

std::shared_ptr<ScreenContext> screenContextOf(QWidget* page) { return std::make_shared<PageScreenContext>(page); }
std::shared_ptr<ScreenContext> rootScreenContext() { return std::make_shared<RootScreenContext>(); }

const Provider<ScreenContext> rootScreenProvider{
    "rootScreen", [](ProviderContainer&) { return rootScreenContext(); }};

}  // namespace stocura
