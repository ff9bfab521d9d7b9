/*
 * Checks the opacity arithmetic with plain numbers and no window: the scaled alpha, and the fade
 * steps run in loops until they reach their end.
 */
#include "platform/forms/opacity.h"

#include <gtest/gtest.h>

#include <vector>

namespace quavio::forms {
namespace {

// The product is divided by 255 and truncated: 200 * 150 / 255 = 117.6 gives 117. Inputs outside 0
// to 255 are clamped first, so -5 counts as 0 and 999 as 255.
TEST(Opacity, IsAlphaScaledByTransparency) {
    struct Case {
        int alpha, transparency, expected;
    } cases[] = {
        {255, 255, 255}, {0, 255, 0},     {255, 0, 0},      {255, 100, 100}, {100, 255, 100},
        {128, 128, 64},  {200, 150, 117}, {-5, 255, 0},     {300, 255, 255}, {255, 999, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EffectiveOpacity(c.alpha, c.transparency), c.expected) << c.alpha << " x " << c.transparency;
}

// The fade loops of the main window: k grows by one before every step.
std::vector<int> FadeIn(int alpha) {
    std::vector<int> seen{alpha};
    for (int k = 1; alpha < 255; ++k) seen.push_back(alpha = FadeInStep(alpha, k));
    return seen;
}

std::vector<int> FadeOut(int alpha, int stop_at) {
    std::vector<int> seen{alpha};
    for (int k = 1; alpha > stop_at; ++k) seen.push_back(alpha = FadeOutStep(alpha, k));
    return seen;
}

// After k steps the alpha is k(k+1)/2: 231 after 21 and 253 after 22. Step 23 would reach 276 and
// is cut to 255.
TEST(Opacity, FadeInFromZeroTakesTwentyThreeSteps) {
    std::vector<int> seen = FadeIn(0);
    ASSERT_EQ(seen.size(), 24u);  // the start and 23 steps
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 3);
    EXPECT_EQ(seen[3], 6);
    EXPECT_EQ(seen[21], 231);
    EXPECT_EQ(seen[22], 253);
    EXPECT_EQ(seen[23], 255);
}

// Mirrors the fade-in: 255 - 253 = 2 after 22 steps, then 2 - 23 is cut to 0.
TEST(Opacity, FadeOutFromFullStopsAtZero) {
    std::vector<int> seen = FadeOut(255, 0);
    ASSERT_EQ(seen.size(), 24u);
    EXPECT_EQ(seen[21], 24);
    EXPECT_EQ(seen[22], 2);
    EXPECT_EQ(seen[23], 0);
}

TEST(Opacity, StepsNeverLeaveTheRange) {
    EXPECT_EQ(FadeInStep(250, 10), 255);
    EXPECT_EQ(FadeInStep(254, 1), 255);
    EXPECT_EQ(FadeOutStep(3, 3), 0);
    EXPECT_EQ(FadeOutStep(1, 5), 0);
    // A fade-in resumes from whatever a fade-out left.
    EXPECT_EQ(FadeIn(1).back(), 255);
}

}  // namespace
}  // namespace quavio::forms
