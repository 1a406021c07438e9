/*
 * Supplies the fixed list of onboarding slides. The notifier takes its slide count from the size
 * of this list, and the onboarding page builds one slide widget for each entry in the same order,
 * so the count and the pager stay in step.
 */
#include "features/splash/data/models/onboarding_content.h"

namespace stocura {

const std::vector<OnboardingContent>& onboardingContents() {
    // A function-local static is built once, on the first call, and lives until the process ends,
    // so the returned reference stays valid for every caller.
    static const std::vector<OnboardingContent> slides{
        {QStringLiteral("Your digital inventory"), QStringLiteral("Upload your stock list to match with RFID scan"),
         QStringLiteral("assets/images/board1.png")},
        {QStringLiteral("Connect to Scan"), QStringLiteral("Pair your device with the RFID scanner"),
         QStringLiteral("assets/images/board2.png")},
        {QStringLiteral("Scan and Check in Seconds"),
         QStringLiteral("Quickly check stocks by scanning over your showcases."),
         QStringLiteral("assets/images/board3.png")},
        {QStringLiteral("Spot Missing & Overstocked Items"),
         QStringLiteral("Get instant results: matched, missing, or extra items — so you’re counting is brief."),
         QStringLiteral("assets/images/board4.png")},
        {QStringLiteral("Keep Records of Your Scans"),
         QStringLiteral("Keep your records organized — export scan reports effortlessly."),
         QStringLiteral("assets/images/board5.png")},
    };
    return slides;
}

}  // namespace stocura
