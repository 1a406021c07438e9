/*
 * Builds the closing first-run page: a back button, a centred check mark with a title and a line
 * of text, and "Get started" at the bottom right. The press starts finish() detached. finish()
 * stores the first-run flag through the shared preferences service and only then clears the
 * navigator's stack down to the login route. The services come from the state container through
 * create(), and the constructor takes them directly.
 */
#include "features/splash/ui/pages/feature_info.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/service/shared_prefs_service.h"
#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_image.h"
#include "core/widget/back_action_button.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {
constexpr double kMarkSize = 150;
constexpr double kButtonWidth = 160;
}  // namespace

// The route factory reads the preferences service from the state container, so the page and the
// splash decision share one service.
QWidget* FeatureInfo::create() { return new FeatureInfo(read(sharedPrefsProvider)); }

FeatureInfo::FeatureInfo(std::shared_ptr<SharedPrefsService> prefs, QWidget* parent)
    : QWidget(parent), prefs_(std::move(prefs)) {
    setObjectName(QStringLiteral("FeatureInfo"));
    paintPageBackground(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(pageInsets());
    page->setSpacing(0);
    // Back to the last slide, as the back action does.
    auto* back = new BackActionButton(this);
    // The button takes its back behaviour from the navigator, so it pops this page back to the
    // onboarding pager that pushed it.
    back->followNavigator();
    page->addWidget(back, 0, Qt::AlignLeft | Qt::AlignTop);
    page->addStretch(1);

    auto* mark = new AssetImage(QStringLiteral("assets/images/true_mark.gif"));
    mark->setObjectName(QStringLiteral("FeatureInfoMark"));
    // The mark is square, with both sides scaled from the 150 design width.
    mark->setFixedSize(squareW(kMarkSize));
    page->addWidget(mark, 0, Qt::AlignHCenter);
    page->addSpacing(scaledH(AppSpacing::xl));
    auto* title = textLabel(QStringLiteral("Ready to Get Started?"), TextStyle::headlineSmall,
                            {.color = AppColors::textDark, .weight = QFont::Bold, .alignment = Qt::AlignCenter});
    title->setObjectName(QStringLiteral("FeatureInfoTitle"));
    page->addWidget(title);
    page->addSpacing(scaledH(AppSpacing::s));
    auto* line = textLabel(QStringLiteral("Your smart Stocura journey starts here."), TextStyle::bodyMedium,
                           {.color = AppColors::textMuted, .alignment = Qt::AlignCenter});
    line->setObjectName(QStringLiteral("FeatureInfoLine"));
    page->addWidget(line);
    page->addStretch(1);

    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    // The arrow is three quarters of the scaled icon size; for example, a scaled size of 24 gives
    // 24 * 3 / 4 = 18 pixels square.
    const int arrow = scaledR(AppSizes::iconSize) * 3 / 4;
    auto* button = new CustomButton(
        buttonLabelWithIcon(QStringLiteral("Get started"),
                            arrowForwardIcon(QSize(arrow, arrow), AppColors::onPrimary, devicePixelRatioF())),
        [this] { runDetached(finish(), QStringLiteral("storing the first-run flag")); },
        CustomButton::Options{.width = kButtonWidth});
    button->setObjectName(QStringLiteral("FeatureInfoGetStartedButton"));
    bottom->addWidget(button);
    page->addLayout(bottom);
}

QCoro::Task<> FeatureInfo::finish() {
    // Taken before the first suspension, so that after the await it tells whether this widget
    // still exists.
    const StillShown<FeatureInfo> shown(this);
    // A copy of the shared pointer in the coroutine frame keeps the service alive through the
    // await, even if the page and its prefs_ are destroyed meanwhile.
    auto prefs = prefs_;
    // A failure ends here (logged by the detached runner); the page stays.
    co_await prefs->setOnboardingSeen();
    // The page is reached only through the guard, and only after checking it, because `this` may
    // be gone by the time the write completes.
    if (!shown) co_return;
    // With no navigator above the page, the flag is still stored but nothing is pushed.
    if (auto* navigator = Navigator::of(shown.get()))
        navigator->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kLogin), noRoute());
}

}  // namespace stocura
