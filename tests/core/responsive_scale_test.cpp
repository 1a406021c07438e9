// Size scaling from the 360 x 690 design size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <cmath>

#include "core/widget/responsive_scale_view.h"

namespace stocura {
namespace {

double rounded6(double v) { return std::round(v * 1e6) / 1e6; }

class ResponsiveScaleTest : public ::testing::Test {
protected:
    void SetUp() override { ResponsiveMetrics::instance().reset(); }
    void TearDown() override { ResponsiveMetrics::instance().reset(); }
};

TEST_F(ResponsiveScaleTest, BeforeAnyRefreshConversionsReturnTheirInput) {
    EXPECT_EQ(ResponsiveNum::w(16), 16.0);
    EXPECT_EQ(ResponsiveNum::h(16), 16.0);
    EXPECT_EQ(ResponsiveNum::r(16), 16.0);
    EXPECT_EQ(ResponsiveNum::sp(16), 16.0);
}

TEST_F(ResponsiveScaleTest, FactorsForScreenSizes) {
    struct Case {
        double width, height;
        double w, h, r, t;  // expected, rounded to six places
    };
    const Case cases[] = {
        {360, 690, 1.0, 1.0, 1.0, 1.0},                      // the design size
        {320, 568, 1.0, 1.0, 1.0, 1.0},                      // smaller: never below 1
        {300, 900, 1.0, 1.091304, 1.0, 1.0},                 // only the width smaller
        {0, 0, 1.0, 1.0, 1.0, 1.0},                          // minimised window
        {412, 915, 1.043333, 1.097826, 1.043333, 1.014103},  // a phone
        {1280, 720, 1.35, 1.013043, 1.013043, 1.2},          // the desktop window
        {780, 1495, 1.35, 1.35, 1.35, 1.2},                  // both caps reached
        {4000, 4000, 1.35, 1.35, 1.35, 1.2},                 // far beyond the caps
        {390, 844, 1.025, 1.066957, 1.025, 1.0},             // shorter side 390: text exactly 1
        {702, 2000, 1.285, 1.35, 1.285, 1.2},                // text reaches its largest value at 702
        {546, 1000, 1.155, 1.134783, 1.134783, 1.1},         // text in between
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        auto& m = ResponsiveMetrics::instance();
        m.update(QSizeF(c.width, c.height));
        EXPECT_EQ(rounded6(m.widthScale), c.w);
        EXPECT_EQ(rounded6(m.heightScale), c.h);
        EXPECT_EQ(rounded6(m.radiusScale), c.r);
        EXPECT_EQ(rounded6(m.textScale), c.t);
        EXPECT_EQ(ResponsiveNum::w(10), 10 * m.widthScale);
        EXPECT_EQ(ResponsiveNum::sp(10), 10 * m.textScale);
    }
}

TEST_F(ResponsiveScaleTest, TextFactorIsExactlyOneUpTo390) {
    ResponsiveMetrics::instance().update(QSizeF(390, 844));
    EXPECT_EQ(ResponsiveMetrics::instance().textScale, 1.0);
}

TEST_F(ResponsiveScaleTest, LiteralsConvertWholeAndRealNumbers) {
    using namespace scale_literals;
    ResponsiveMetrics::instance().update(QSizeF(1280, 720));
    EXPECT_DOUBLE_EQ(16_w, 16 * 1.35);
    EXPECT_DOUBLE_EQ(2.5_h, 2.5 * ResponsiveMetrics::instance().heightScale);
    EXPECT_DOUBLE_EQ(8_r, 8 * ResponsiveMetrics::instance().radiusScale);
    EXPECT_DOUBLE_EQ(14_sp, 14 * 1.2);
}

TEST_F(ResponsiveScaleTest, WidgetRefreshesTheFactorsFromItsSizeAndAddsNothing) {
    auto* child = new QLabel(QStringLiteral("child"));
    ResponsiveScale scale(child, QSize(360, 690));
    EXPECT_EQ(scale.child(), child);
    EXPECT_EQ(child->parentWidget(), &scale);

    int changes = 0;
    QObject::connect(&scale, &ResponsiveScale::metricsChanged, [&] { ++changes; });

    scale.resize(360, 690);
    scale.show();
    EXPECT_EQ(ResponsiveNum::w(16), 16.0);
    EXPECT_EQ(ResponsiveNum::sp(16), 16.0);
    EXPECT_EQ(child->size(), scale.size()) << "the child fills the view unchanged";

    scale.resize(1280, 720);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(ResponsiveMetrics::instance().widthScale, 1.35);
    EXPECT_EQ(rounded6(ResponsiveMetrics::instance().heightScale), 1.013043);
    EXPECT_DOUBLE_EQ(ResponsiveNum::sp(16), 16 * 1.2);
    EXPECT_GE(changes, 2);
}

}  // namespace
}  // namespace stocura
