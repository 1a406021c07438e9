/*
 * Lays out one onboarding slide in a single column: a bold centred title, a muted centred
 * description, then the picture in a rounded box of fixed scaled height. Sizes and gaps are all
 * scaled from design values, so the slide keeps its proportions on different screens.
 */
#include "features/splash/ui/widgets/onboarding_slide.h"

#include <QVBoxLayout>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/asset_image.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {
constexpr double kPictureHeight = 375;
}  // namespace

OnboardingSlide::OnboardingSlide(const OnboardingContent& content, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OnboardingSlide"));
    auto* column = new QVBoxLayout(this);
    // Horizontal margins use the page spacing, the top uses the large spacing, and the bottom is
    // zero, because the trailing stretch takes the rest.
    column->setContentsMargins(scaledW(AppSpacing::page), scaledH(AppSpacing::l), scaledW(AppSpacing::page), 0);
    column->setSpacing(0);

    auto* title = textLabel(content.title, TextStyle::headlineSmall,
                            {.color = AppColors::textDark, .weight = QFont::Bold, .alignment = Qt::AlignCenter});
    title->setObjectName(QStringLiteral("OnboardingTitle"));
    column->addWidget(title);
    column->addSpacing(scaledH(AppSpacing::s));
    auto* description = textLabel(content.description, TextStyle::bodyMedium,
                                  {.color = AppColors::textMuted, .alignment = Qt::AlignCenter});
    description->setObjectName(QStringLiteral("OnboardingDescription"));
    column->addWidget(description);
    column->addSpacing(scaledH(AppSpacing::xl));

    // The corner radius is scaled by the same responsive rule as the other radii.
    auto* picture = new AssetImage(content.image, {.radius = ResponsiveNum::r(AppRadius::image)});
    picture->setObjectName(QStringLiteral("OnboardingPicture"));
    // The height is fixed at 375 scaled, while the width expands, so the picture fills the column
    // between the side margins.
    picture->setFixedHeight(scaledH(kPictureHeight));
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(picture);
    // The stretch takes any spare height below the picture, which keeps the content at the top.
    column->addStretch(1);
}

}  // namespace stocura
