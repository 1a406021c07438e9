#pragma once

#include <QString>

#include <vector>

namespace stocura {

// One slide of the onboarding pager.
struct OnboardingContent {
    QString title;
    QString description;
    QString image;  // asset key
};

// The five slides, in order.
const std::vector<OnboardingContent>& onboardingContents();

}  // namespace stocura
