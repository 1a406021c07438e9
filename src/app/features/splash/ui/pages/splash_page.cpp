/*
 * Shows a centred logo on a blank page, then decides the first real route. On the first event-loop
 * turn a detached coroutine reads the first-run flag and, if the flag is set, the stored token. It
 * then replaces the splash route with get-started, dashboard or login. After each await, a
 * StillShown guard stops the decision if the page has been destroyed.
 */
#include "features/splash/ui/pages/splash_page.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/service/shared_prefs_service.h"
#include "core/service/token_storage_service.h"
#include "core/widget/asset_image.h"
#include "core/widget/page_layout.h"

Q_LOGGING_CATEGORY(lcSplash, "stocura.splash")

namespace stocura {

namespace {
constexpr double kSplashLogoSize = 100;
}

QWidget* SplashPage::create() { return new SplashPage(read(sharedPrefsProvider), read(tokenStorageProvider)); }

SplashPage::SplashPage(std::shared_ptr<SharedPrefsService> prefs, std::shared_ptr<TokenStorageService> tokens,
                       QWidget* parent)
    : QWidget(parent), prefs_(std::move(prefs)), tokens_(std::move(tokens)) {
    setObjectName(QStringLiteral("SplashPage"));
    paintPageBackground(this);

    auto* logo = new AssetImage(QStringLiteral("assets/images/logo.png"));
    logo->setObjectName(QStringLiteral("SplashLogo"));
    logo->setFixedSize(squareW(kSplashLogoSize));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo, 0, Qt::AlignCenter);

    // Decided once the page is on the navigator's stack (it replaces its
    // own route), not inside the constructor.
    QTimer::singleShot(0, this, [this] { runDetached(initializeAppAndNavigate(), QStringLiteral("splash decision")); });
}

QCoro::Task<> SplashPage::initializeAppAndNavigate() {
    const StillShown<SplashPage> shown(this);
    // These copies in the coroutine frame hold both services across the awaits, independent of the
    // page's lifetime.
    auto prefs = prefs_;
    auto tokens = tokens_;
    // The default is true, so an exception from the read leaves seen set and the token alone picks
    // the route.
    bool seen = true;
    try {
        seen = co_await prefs->hasSeenOnboarding();
    } catch (...) {
        // Never a blank splash: an unreadable flag counts as seen.
        qCWarning(lcSplash).noquote() << "first-run flag unreadable, taken as seen:"
                                      << describeException(std::current_exception());
    }
    // This check sits before the second await and again after it, because the page may be
    // destroyed during either one.
    if (!shown) co_return;
    QString route = QString::fromLatin1(Routes::kGetStarted);
    if (seen) {
        const std::optional<QString> token = co_await tokens->getToken();
        if (!shown) co_return;
        // No token, or an empty string, leads to login. Any non-empty token leads to dashboard; a
        // first run that is not finished never reads the token.
        route = QString::fromLatin1(token && !token->isEmpty() ? Routes::kDashboard : Routes::kLogin);
    }
    if (auto* navigator = Navigator::of(shown.get())) navigator->pushReplacementNamed(route);
}

}  // namespace stocura
