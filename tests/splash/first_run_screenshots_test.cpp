// Pictures of every first-run page at the design size, for a reviewer, with
// checks that the artwork and the theme's colours were drawn.
#include <gtest/gtest.h>

#include "async/completion.h"
#include "core/routes/navigator.h"
#include "core/service/shared_prefs_service.h"
#include "core/service/token_storage_service.h"
#include "core/theme/light_theme.h"
#include "core/widget/asset_image.h"
#include "features/splash/ui/pages/splash_page.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/ui/page_harness.h"

namespace stocura::testing {
namespace {

// Preferences whose first-run flag arrives only when the test says so.
class HeldPreferences : public MemoryPreferencesStore {
public:
    QCoro::Task<std::optional<bool>> getBool(QString) override { co_return co_await answer; }
    Completion<std::optional<bool>> answer;
};

class FirstRunScreenshots : public ::testing::Test {
protected:
    // The colour at a point of a named widget (its centre by default).
    QColor colourIn(const QImage& image, const QString& objectName, std::optional<QPoint> point = {}) const {
        QWidget* widget = ui.find(objectName);
        if (!widget) return {};
        const QPoint at = widget->mapTo(&ui.root(), point.value_or(widget->rect().center()));
        return image.pixelColor(at * image.devicePixelRatio());
    }

    // Whether some pixel of a named widget has `colour` (a button's label).
    bool shows(const QImage& image, const QString& objectName, QColor colour) const {
        QWidget* widget = ui.find(objectName);
        if (!widget) return false;
        const QRect box(widget->mapTo(&ui.root(), QPoint()) * image.devicePixelRatio(),
                        widget->size() * image.devicePixelRatio());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }

    AppTestEnvironment env;
    PageHarness ui;
};

TEST_F(FirstRunScreenshots, SplashWhileItDecides) {
    auto held = std::make_shared<HeldPreferences>();
    ui.show(new SplashPage(std::make_shared<SharedPrefsService>(held), read(tokenStorageProvider)));
    const QImage image = ui.screenshot(QStringLiteral("splash_page"));
    EXPECT_EQ(image.pixelColor(5, 5), AppColors::background);
    EXPECT_EQ(colourIn(image, QStringLiteral("SplashLogo")), QColor(Qt::white));  // the parcel
    EXPECT_EQ(colourIn(image, QStringLiteral("SplashLogo"), QPoint(12, 50)), AppColors::primary);

    // Closed while it waited: the late answer navigates nowhere.
    ui.navigator().pushNamedAndRemoveUntil(QStringLiteral("/demo-review"), noRoute());
    PageHarness::drain();
    held->answer.resolve(false);
    PageHarness::drain();
    EXPECT_EQ(ui.pageNames(), QStringList{QStringLiteral("DemoReviewPage")});
}

TEST_F(FirstRunScreenshots, GetStarted) {
    ui.pushNamed(QStringLiteral("/get_started"));
    const QImage image = ui.screenshot(QStringLiteral("get_start_page"));
    EXPECT_EQ(colourIn(image, QStringLiteral("GetStartedButton"), QPoint(8, 20)), AppColors::primary);
    EXPECT_TRUE(shows(image, QStringLiteral("GetStartedButton"), Qt::white)) << "the label is drawn";
    EXPECT_EQ(ui.findIfAny(QStringLiteral("AppBarBackButton")), nullptr) << "first page of the stack: no way back";
}

TEST_F(FirstRunScreenshots, OnboardingFirstAndLastSlide) {
    ui.pushNamed(QStringLiteral("/onboarding"));
    QImage image = ui.screenshot(QStringLiteral("onboarding_page"));
    auto* bar = ui.find(QStringLiteral("SegmentedProgressIndicator"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(colourIn(image, QStringLiteral("SegmentedProgressIndicator"), QPoint(bar->width() / 10, 2)),
              AppColors::primary);
    EXPECT_EQ(colourIn(image, QStringLiteral("SegmentedProgressIndicator"), QPoint(bar->width() * 9 / 10, 2)),
              AppColors::track);
    for (int i = 0; i < 4; ++i) ui.key(Qt::Key_Right);
    EXPECT_TRUE(shows(image, QStringLiteral("OnboardingNextButton"), Qt::white)) << "the label is drawn";
    image = ui.screenshot(QStringLiteral("onboarding_page_last_slide"));
    EXPECT_EQ(colourIn(image, QStringLiteral("SegmentedProgressIndicator"), QPoint(bar->width() * 9 / 10, 2)),
              AppColors::primary);
}

TEST_F(FirstRunScreenshots, FeatureInfo) {
    ui.pushNamed(QStringLiteral("/feature-info"));
    auto* mark = ui.find<AssetImage>(QStringLiteral("FeatureInfoMark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isAnimated());
    const QImage image = ui.screenshot(QStringLiteral("feature_info"));
    EXPECT_EQ(colourIn(image, QStringLiteral("FeatureInfoGetStartedButton"), QPoint(8, 20)), AppColors::primary);
    // The still picture is the finished check mark.
    EXPECT_EQ(colourIn(image, QStringLiteral("FeatureInfoMark"), QPoint(mark->width() / 4, mark->height() / 2)),
              AppColors::success);
}

TEST_F(FirstRunScreenshots, DemoReview) {
    ui.pushNamed(QStringLiteral("/login"));
    ui.pushNamed(QStringLiteral("/demo-review"));
    ui.screenshot(QStringLiteral("demo_review_page"));
    // Above another page the back action is its only way out: the arrow shows it.
    EXPECT_NE(ui.findIfAny(QStringLiteral("AppBarBackButton")), nullptr);
}

}  // namespace
}  // namespace stocura::testing
