// Size scaling from the 360 x 690 design size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>

#include <cmath>
#include <map>

#include "core/theme/app_style.h"
#include "core/widget/page_layout.h"
#include "core/widget/responsive_scale_view.h"
#include "support/qt_printers.h"

namespace stocura {
namespace {

// Rounds to six decimal places so factors such as 1.0913043… compare exactly with the table's
// six-place values through EXPECT_EQ.
double rounded6(double v) { return std::round(v * 1e6) / 1e6; }

class ResponsiveScaleTest : public ::testing::Test {
protected:
    // The metrics are one shared instance for the whole process, so resetting before and after
    // each test stops factors set by one test from reaching the next; the first test below depends
    // on that reset state.
    void SetUp() override { ResponsiveMetrics::instance().reset(); }
    void TearDown() override { ResponsiveMetrics::instance().reset(); }
};

// With no size given yet every factor is 1, so each conversion hands back its argument exactly.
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
    // The rows fit w = 1 + (width − 360) / 1200 and h = 1 + (height − 690) / 2300, each clamped to
    // [1, 1.35], with r the smaller of w and h and t rising linearly from 1 at a shorter side of
    // 390 to 1.2 at 702; e.g. 546 x 1000 gives w = 1 + 186/1200 = 1.155, h = 1 + 310/2300 ≈
    // 1.134783, r = h, and t = 1 + 0.2 × 156/312 = 1.1.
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
        // Rows run on the same instance without a reset, so the 0 x 0 row after 300 x 900 also
        // shows that an update replaces every earlier factor instead of keeping the larger one.
        auto& m = ResponsiveMetrics::instance();
        m.update(QSizeF(c.width, c.height));
        EXPECT_EQ(rounded6(m.widthScale), c.w);
        EXPECT_EQ(rounded6(m.heightScale), c.h);
        EXPECT_EQ(rounded6(m.radiusScale), c.r);
        EXPECT_EQ(rounded6(m.textScale), c.t);
        // The helpers must multiply by the current factor with no rounding of their own, hence
        // exact equality.
        EXPECT_EQ(ResponsiveNum::w(10), 10 * m.widthScale);
        EXPECT_EQ(ResponsiveNum::sp(10), 10 * m.textScale);
    }
}

TEST_F(ResponsiveScaleTest, TextFactorIsExactlyOneUpTo390) {
    // Exact equality with no rounding: the lower end of the text ramp must give 1.0 itself, not a
    // value one rounding error away.
    ResponsiveMetrics::instance().update(QSizeF(390, 844));
    EXPECT_EQ(ResponsiveMetrics::instance().textScale, 1.0);
}

TEST_F(ResponsiveScaleTest, LiteralsConvertWholeAndRealNumbers) {
    using namespace scale_literals;
    // At 1280 x 720 the width and text factors sit on their caps, 1.35 and 1.2, so the
    // expectations can be written as plain products; the suffixes take both whole literals (16_w)
    // and real ones (2.5_h).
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
    // The child becomes a Qt child of the view, so it is deleted along with scale.
    EXPECT_EQ(child->parentWidget(), &scale);

    int changes = 0;
    // Counts metricsChanged emissions; across the show and the resize at least two are expected.
    QObject::connect(&scale, &ResponsiveScale::metricsChanged, [&] { ++changes; });

    scale.resize(360, 690);
    scale.show();
    EXPECT_EQ(ResponsiveNum::w(16), 16.0);
    EXPECT_EQ(ResponsiveNum::sp(16), 16.0);
    // The child fills the view at the view's own size: the view neither scales the child nor adds
    // margins around it.
    EXPECT_EQ(child->size(), scale.size()) << "the child fills the view unchanged";

    scale.resize(1280, 720);
    // Events are drained before the metrics are read, so the resize has reached the view and
    // refreshed the shared factors.
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(ResponsiveMetrics::instance().widthScale, 1.35);
    EXPECT_EQ(rounded6(ResponsiveMetrics::instance().heightScale), 1.013043);
    EXPECT_DOUBLE_EQ(ResponsiveNum::sp(16), 16 * 1.2);
    EXPECT_GE(changes, 2);
}

// A panel whose lengths come from each kind of conversion, and a rule one
// pixel high that no conversion made.
QWidget* panel() {
    auto* panel = new QWidget();
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(scaledW(16), scaledH(8), scaledW(16), scaledH(8));
    column->setSpacing(scaledH(12));
    auto* title = new QLabel(QStringLiteral("Title"));
    title->setObjectName(QStringLiteral("title"));
    title->setFont(textFont(20, QFont::Bold));
    column->addWidget(title);
    column->addSpacing(scaledH(24));
    auto* row = new QHBoxLayout();
    row->setSpacing(scaledW(8));
    auto* logo = new QWidget();
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedSize(squareW(38));
    auto* avatar = new QWidget();
    avatar->setObjectName(QStringLiteral("avatar"));
    // The avatar takes the radius factor for both sides, so its side follows the smaller of the
    // width and height factors, as in the table.
    avatar->setFixedSize(scaledR(40), scaledR(40));
    auto* button = new QWidget();
    button->setObjectName(QStringLiteral("button"));
    button->setFixedHeight(scaledH(48));
    button->setMaximumWidth(scaledW(200));
    row->addWidget(logo);
    row->addWidget(avatar);
    row->addWidget(button);
    column->addLayout(row);
    auto* rule = new QWidget();
    rule->setObjectName(QStringLiteral("rule"));
    rule->setFixedHeight(1);
    column->addWidget(rule);
    return panel;
}

std::map<QString, int> lengthsOf(QWidget* panel) {
    auto* column = static_cast<QBoxLayout*>(panel->layout());
    // Items are read by position: item 1 is the spacing added after the title and item 2 is the
    // row layout, so reordering the adds in panel would make these static casts read the wrong
    // item.
    auto* row = static_cast<QBoxLayout*>(column->itemAt(2)->layout());
    // Parts are found by object name, so every name looked up here must be set in panel.
    const auto part = [&](const char* name) { return panel->findChild<QWidget*>(QString::fromLatin1(name)); };
    return {
        {"margin left", column->contentsMargins().left()},
        {"margin top", column->contentsMargins().top()},
        {"column spacing", column->spacing()},
        {"spacer", column->itemAt(1)->sizeHint().height()},
        {"row spacing", row->spacing()},
        {"title font", part("title")->font().pixelSize()},
        {"logo width", part("logo")->width()},
        {"logo height", part("logo")->height()},
        {"avatar side", part("avatar")->minimumWidth()},
        {"button height", part("button")->minimumHeight()},
        {"button max width", part("button")->maximumWidth()},
        {"rule", part("rule")->height()},
    };
}

TEST_F(ResponsiveScaleTest, WidgetsBuiltBeforeAChangeTakeTheNewFactors) {
    // Resizes, shows and drains events so the view's factors are refreshed before the next step
    // reads any length.
    const auto shownIn = [](ResponsiveScale& scale, QSize size) {
        scale.resize(size);
        scale.show();
        QApplication::processEvents();
    };
    auto* holder = new QWidget();
    auto* holderLayout = new QVBoxLayout(holder);
    ResponsiveScale wide(holder);
    // At 1600 x 720 the width factor is capped at 1.35 and the text factor at 1.2, since the
    // shorter side 720 is past 702.
    shownIn(wide, QSize(1600, 720));
    QWidget* built = panel();
    holderLayout->addWidget(built);
    QApplication::processEvents();
    const std::map<QString, int> atWide = lengthsOf(built);
    // 400 x 720 gives w ≈ 1.033 against 1.35, so horizontal lengths must shrink; 900 x 1100
    // changes h as well, and the return to 400 x 720 checks that lengths follow a change back.
    for (QSize narrow : {QSize(400, 720), QSize(900, 1100), QSize(400, 720)}) {
        SCOPED_TRACE(::testing::Message() << narrow.width() << " x " << narrow.height());
        shownIn(wide, narrow);
        QWidget* fresh = panel();
        holderLayout->addWidget(fresh);
        QApplication::processEvents();
        // The panel built at 1600 x 720 must now match one built at the current size, so widgets
        // already built take up new factors instead of keeping their build-time values.
        EXPECT_EQ(lengthsOf(built), lengthsOf(fresh));
        // Deleting the fresh panel also takes it out of holderLayout, so only built stays in the
        // holder between iterations.
        delete fresh;
    }
    // Guards against a pass with nothing tested: had no size changed the factors, built and fresh
    // would match trivially.
    EXPECT_NE(atWide, lengthsOf(built)) << "the factors did change";
}

}  // namespace
}  // namespace stocura
