#pragma once

#include <chrono>

#include "core/utils/page_controller.h"
#include "state/provider.h"
#include "state/state_notifier.h"

namespace stocura {

// The onboarding pager's slide index (0 at first) and its page controller.
// Kept for the run: coming back to the onboarding page shows the slide last
// reached.
class OnboardingNotifier : public StateNotifier<int> {
public:
    static constexpr std::chrono::milliseconds kSlideDuration{300};

    explicit OnboardingNotifier(int slideCount);

    int slideCount() const { return slideCount_; }
    bool onLastSlide() const { return state() + 1 >= slideCount_; }
    PageController& pageController() { return controller_; }

    // The pager settled on (or passed the middle towards) `index`.
    void onPageChanged(int index);
    // Animates to the next slide unless the last one is shown; the pager's
    // page change then moves the index.
    void nextPage();

private:
    int slideCount_;
    PageController controller_;
};

extern const Provider<OnboardingNotifier> onboardingProvider;

}  // namespace stocura
