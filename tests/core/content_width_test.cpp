// The content column of wide windows.
#include <gtest/gtest.h>

#include "core/utils/content_width.h"

namespace stocura {
namespace {

// Each pair sits just below or at a bound: under 700 the width is the window itself, then the cap
// steps from 700 to 860 at 900, to 980 at 1100 and to 1100 at 1400.
TEST(ContentWidth, WideTableStepsAtItsBounds) {
    const std::pair<double, double> cases[] = {{699, 699},  {700, 700},  {899, 700},  {900, 860},
                                               {1099, 860}, {1100, 980}, {1399, 980}, {1400, 1100}};
    for (const auto& [window, width] : cases) EXPECT_EQ(contentMaxWidth(window), width) << window;
}

TEST(ContentWidth, NarrowTableForAccountAndSettingsPages) {
    // The narrow table uses smaller caps from 700 on, starting at 640.
    const std::pair<double, double> cases[] = {{699, 699}, {700, 640}, {900, 760}, {1100, 860}, {1400, 980}};
    for (const auto& [window, width] : cases)
        EXPECT_EQ(contentMaxWidth(window, ContentWidths::kNarrow), width) << window;
}

TEST(ContentWidth, InsetAddsTheCentringShareToTheBase) {
    // A 1280 window caps the content at 980, so the 300 spare is halved to 150 and added to the
    // base 16, giving 166; a 500 window needs no centring.
    EXPECT_EQ(horizontalInset(1280, 16), 16 + (1280 - 980) / 2.0);
    EXPECT_EQ(horizontalInset(500, 16), 16);
    // 1400 caps at 1100, leaving 300 spare and an inset of 150.
    EXPECT_EQ(centringInset(1400), 150);
    EXPECT_EQ(centringInset(0), 0);
}

}  // namespace
}  // namespace stocura
