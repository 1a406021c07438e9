/*
 * Builds the opening first-run page. A transparent app bar without a title spans the full width,
 * and below it a padded column holds a vertically centred logo, title and subtitle, with "Get
 * started" at the foot. The button looks up the enclosing navigator and clears the whole stack
 * down to the onboarding route.
 */
#include "features/splash/ui/pages/get_start_page.h"

#include <QVBoxLayout>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/app_bar.h"
#include "core/widget/asset_image.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {
constexpr double kGetStartLogoSize = 64;
}

GetStartPage::GetStartPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GetStartPage"));
    paintPageBackground(this);
    auto* page = new QVBoxLayout(this);
    // There are no outer margins, so the app bar reaches the edges; only the body column below
    // gets the page insets.
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new AppBar(QString(), {.transparent = true}));

    auto* body = new QVBoxLayout();
    body->setContentsMargins(pageInsets());
    body->setSpacing(0);
    // The two equal stretches split the spare height, which keeps the logo block centred and the
    // button pinned to the bottom.
    body->addStretch(1);
    auto* logo = new AssetImage(QStringLiteral("assets/images/logo.png"));
    logo->setObjectName(QStringLiteral("GetStartLogo"));
    logo->setFixedSize(squareW(kGetStartLogoSize));
    body->addWidget(logo, 0, Qt::AlignHCenter);
    body->addSpacing(scaledH(AppSpacing::xl));
    auto* title = textLabel(QStringLiteral("Try “Stocura” for free"), TextStyle::headlineSmall,
                            {.color = AppColors::textDark, .weight = QFont::Bold, .alignment = Qt::AlignCenter});
    title->setObjectName(QStringLiteral("GetStartTitle"));
    body->addWidget(title);
    body->addSpacing(scaledH(AppSpacing::s));
    auto* subtitle = textLabel(QStringLiteral("The platform trusted by millions of business worldwide"),
                               TextStyle::bodyMedium, {.color = AppColors::textMuted, .alignment = Qt::AlignCenter});
    subtitle->setObjectName(QStringLiteral("GetStartSubtitle"));
    body->addWidget(subtitle);
    body->addStretch(1);

    auto* button = new CustomButton(buttonLabel(QStringLiteral("Get started")), [this] {
        // Without a navigator the press does nothing. With noRoute as the stop condition, every
        // earlier route is removed, so back cannot return here.
        if (auto* navigator = Navigator::of(this))
            navigator->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kOnboarding), noRoute());
    });
    button->setObjectName(QStringLiteral("GetStartedButton"));
    body->addWidget(button);
    page->addLayout(body, 1);
}

}  // namespace stocura
