// The first-run flow driven like a user would: get-started, the onboarding
// pager with clicks, keys, the wheel and a drag, and the feature page that
// stores the flag and leads to sign-in.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "core/routes/navigator.h"
#include "core/service/shared_prefs_service.h"
#include "core/theme/light_theme.h"
#include "core/widget/asset_image.h"
#include "core/widget/slide_pager.h"
#include "features/splash/provider/onboarding_notifier.h"
#include "features/splash/ui/pages/onboarding_page.h"
#include "features/splash/ui/widgets/segmented_progress_indicator.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/ui/page_harness.h"

namespace stocura::testing {
namespace {

// The preference key under which finishing the feature page stores true.
const QString kSeenKey = QString::fromLatin1(SharedPrefsService::kHasSeenOnboardingKey);

class FirstRunFlow : public ::testing::Test {
protected:
    // The result is null when the top page is not the onboarding page.
    OnboardingPage* onboarding() const { return qobject_cast<OnboardingPage*>(ui.currentPage()); }
    // Slides are counted from 0 in the provider's state; the existing comments count them from 1.
    int slide() const { return read(onboardingProvider)->state(); }
    int highlighted() const {
        auto* bar = onboarding()->progress();
        int n = 0;
        // A segment counts as lit when it has the primary colour; the checks expect slide k to
        // light k + 1 segments, e.g. slide 2 lights 3.
        for (int i = 0; i < bar->count(); ++i) n += bar->segmentColor(i) == AppColors::primary;
        return n;
    }
    // Press at the centre, move in two steps and release dx away; a positive dx goes back a slide
    // and a negative one goes forward.
    void drag(int dx) {
        SlidePager* pager = onboarding()->pager();
        const QPoint start = pager->rect().center();
        QTest::mousePress(pager, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(pager, start + QPoint(dx / 2, 0));
        QTest::mouseMove(pager, start + QPoint(dx, 0));
        QTest::mouseRelease(pager, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0));
        PageHarness::drain();
    }
    void wheel(int angleY) {
        SlidePager* pager = onboarding()->pager();
        const QPointF at = pager->rect().center();
        // Only the angle delta is set, with no pixel delta and no inversion; a negative angleY
        // moves forward.
        QWheelEvent event(at, pager->mapToGlobal(at), QPoint(), QPoint(0, angleY), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The event is sent straight to the pager, so it is handled before the drain.
        QCoreApplication::sendEvent(pager, &event);
        PageHarness::drain();
    }

    AppTestEnvironment env;
    PageHarness ui;
};

TEST_F(FirstRunFlow, FromSplashThroughTheSlidesToSignIn) {
    ui.pushNamed(QStringLiteral("/"));
    ASSERT_EQ(ui.pageNames(), QStringList{QStringLiteral("GetStartPage")});

    ui.click(QStringLiteral("GetStartedButton"));
    ASSERT_EQ(ui.pageNames(), QStringList{QStringLiteral("OnboardingPage")});
    EXPECT_EQ(slide(), 0);
    EXPECT_EQ(highlighted(), 1);

    ui.click(QStringLiteral("OnboardingNextButton"));
    EXPECT_EQ(slide(), 1);
    ui.key(Qt::Key_Right);
    EXPECT_EQ(slide(), 2);
    EXPECT_EQ(highlighted(), 3);
    // Back from slide 3 to slide 2 by a drag; "Next" then goes to slide 3.
    drag(ui.currentPage()->width() / 2);
    EXPECT_EQ(slide(), 1);
    EXPECT_EQ(highlighted(), 2);
    ui.click(QStringLiteral("OnboardingNextButton"));
    EXPECT_EQ(slide(), 2);
    ui.key(Qt::Key_Left);
    EXPECT_EQ(slide(), 1);
    wheel(-120);  // down: forward
    EXPECT_EQ(slide(), 2);
    drag(-ui.currentPage()->width() / 2);
    EXPECT_EQ(slide(), 3);
    ui.key(Qt::Key_Right);
    EXPECT_EQ(slide(), 4);
    ui.key(Qt::Key_Right);  // the last slide stays
    EXPECT_EQ(slide(), 4);
    EXPECT_EQ(highlighted(), 5);
    // Besides the index, the last slide's page must actually be visible.
    EXPECT_TRUE(onboarding()->pager()->page(4)->isVisible());

    // On the last slide "Next" opens the feature page on top.
    ui.click(QStringLiteral("OnboardingNextButton"));
    ASSERT_EQ(ui.pageNames(), (QStringList{QStringLiteral("OnboardingPage"), QStringLiteral("FeatureInfo")}));
    // Back returns to the last slide, all five segments lit.
    ui.key(Qt::Key_Escape);
    ASSERT_EQ(ui.pageNames(), QStringList{QStringLiteral("OnboardingPage")});
    EXPECT_EQ(slide(), 4);
    EXPECT_EQ(highlighted(), 5);
    ui.click(QStringLiteral("OnboardingNextButton"));

    // The flag is absent until the feature page's button is pressed, so passing the slides alone
    // stores nothing.
    EXPECT_FALSE(env.preferences->values.contains(kSeenKey));
    ui.click(QStringLiteral("FeatureInfoGetStartedButton"));
    // Storing the flag replaces the whole stack with the sign-in page.
    EXPECT_EQ(env.preferences->values.value(kSeenKey), QVariant(true));
    EXPECT_EQ(ui.pageNames(), QStringList{QStringLiteral("LoginPage")});

    // The next start goes straight to sign-in.
    ui.navigator().pushNamedAndRemoveUntil(QStringLiteral("/"), noRoute());
    PageHarness::drain();
    EXPECT_EQ(ui.pageNames(), QStringList{QStringLiteral("LoginPage")});
}

// With the store failing, the press neither stores the flag nor leaves the page.
TEST_F(FirstRunFlow, FlagThatCannotBeStoredKeepsTheFeaturePage) {
    ui.pushNamed(QStringLiteral("/feature-info"));
    env.preferences->fail = true;
    ui.click(QStringLiteral("FeatureInfoGetStartedButton"));
    EXPECT_EQ(ui.pageNames(), QStringList{QStringLiteral("FeatureInfo")});
    // Pressing again once the store works finishes the flow.
    env.preferences->fail = false;
    ui.click(QStringLiteral("FeatureInfoGetStartedButton"));
    EXPECT_EQ(env.preferences->values.value(kSeenKey), QVariant(true));
    EXPECT_EQ(ui.pageNames(), QStringList{QStringLiteral("LoginPage")});
}

TEST_F(FirstRunFlow, ComingBackShowsTheSlideLastReached) {
    ui.pushNamed(QStringLiteral("/onboarding"));
    ui.key(Qt::Key_Right);
    ui.key(Qt::Key_Right);
    // The stack is cleared and the onboarding page built again; slide 2 comes back because the
    // index lives in the provider, not in the page.
    ui.navigator().pushNamedAndRemoveUntil(QStringLiteral("/onboarding"), noRoute());
    PageHarness::drain();
    ASSERT_NE(onboarding(), nullptr);
    EXPECT_EQ(onboarding()->pager()->currentPage(), 2);
    EXPECT_EQ(highlighted(), 3);
}

TEST_F(FirstRunFlow, PageOverAHolderDoubleStartsOnItsSlide) {
    // In this test a holder built with 5 never passes index 4.
    auto holder = std::make_shared<OnboardingNotifier>(5);
    // The index is set before any page exists, so the page built over it must start there, not at
    // 0.
    holder->onPageChanged(3);
    ui.show(new OnboardingPage(holder));
    EXPECT_EQ(onboarding()->pager()->currentPage(), 3);
    EXPECT_EQ(highlighted(), 4);
    // The holder's move reaches the page; past the last slide nothing moves.
    holder->nextPage();
    PageHarness::drain();
    EXPECT_EQ(onboarding()->pager()->currentPage(), 4);
    holder->nextPage();
    PageHarness::drain();
    EXPECT_EQ(holder->state(), 4);
}

}  // namespace
}  // namespace stocura::testing
