#pragma once

#include <QWidget>

#include "features/splash/data/models/onboarding_content.h"

namespace stocura {

// One slide: its title, its description and its picture in a full-width
// box 375 high with rounded corners. It does not scroll.
class OnboardingSlide : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingSlide(const OnboardingContent& content, QWidget* parent = nullptr);
};

}  // namespace stocura
