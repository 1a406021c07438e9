/*
 * Keeps the onboarding slide index as notifier state, next to a page controller. The pager reports
 * each page change through onPageChanged, which moves the controller and the index together.
 * nextPage only asks the controller to animate, and the pager's report that follows then moves the
 * index.
 */
#include "features/splash/provider/onboarding_notifier.h"

#include "features/splash/data/models/onboarding_content.h"

namespace stocura {

const Provider<OnboardingNotifier> onboardingProvider{
    "onboarding", [](ProviderContainer&) {
        return std::make_shared<OnboardingNotifier>(static_cast<int>(onboardingContents().size()));
    }};

OnboardingNotifier::OnboardingNotifier(int slideCount) : StateNotifier<int>(0), slideCount_(slideCount) {}

void OnboardingNotifier::onPageChanged(int index) {
    controller_.setPage(index);
    setState(index);
}

void OnboardingNotifier::nextPage() {
    // With five slides the guard lets indexes 0 to 3 advance; at index 4 nothing happens, because
    // the page handles a press on the last slide itself.
    if (state() < slideCount_ - 1) controller_.animateToPage(state() + 1, kSlideDuration);
}

}  // namespace stocura
