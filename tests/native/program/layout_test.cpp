#include "program/core/layout.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

TEST(RestoredStart, KeepsOnScreenValuesAndCentresTheRest) {
    struct Case { int stored, screen, window, want; };
    const Case cases[] = {
        {820, 1920, 280, 820},   // the centred default itself
        {-5, 1920, 280, 820},    // off the left edge
        {1700, 1920, 280, 820},  // beyond screen - window
        {1640, 1920, 280, 1640}, // exactly screen - window stays
        {0, 1920, 280, 0},
        {140, 800, 667, 66},     // top beyond 800 - 667: (800 - 667) / 2 = 66
        {50, 600, 667, -33},     // window taller than the screen: centred, truncated toward 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestoredStart(c.stored, c.screen, c.window), c.want) << c.stored << " " << c.screen;
}

TEST(ToggleLayout, ExpandsMovingLeftOnlyWhenRoomIsStrictlyLeft) {
    LayoutChange c = ToggleLayout(400, 280, 1920);
    EXPECT_TRUE(c.expand);
    EXPECT_EQ(c.left, 70);
    EXPECT_EQ(c.size.width, 941);
    EXPECT_EQ(c.size.height, 650);
    EXPECT_EQ(c.bar_width, 941);
    EXPECT_EQ(c.bar_height, 53);
    EXPECT_EQ(ToggleLayout(350, 280, 1920).left, 350);  // 20 is not above 20
    EXPECT_EQ(ToggleLayout(351, 280, 1920).left, 21);
}

TEST(ToggleLayout, CompactsMovingRightAgainstScreenWidthMinusCompactHeight) {
    LayoutChange c = ToggleLayout(0, 941, 1920);
    EXPECT_FALSE(c.expand);
    EXPECT_EQ(c.left, 330);
    EXPECT_EQ(c.size.width, 280);
    EXPECT_EQ(c.size.height, 667);
    EXPECT_EQ(c.bar_width, 280);
    EXPECT_EQ(c.bar_height, 70);
    EXPECT_EQ(ToggleLayout(1000, 941, 1920).left, 1000);  // 1330 is not below 1253
    EXPECT_EQ(ToggleLayout(922, 941, 1920).left, 1252);
    EXPECT_EQ(ToggleLayout(923, 941, 1920).left, 923);
    // Any width but 280 counts as expanded.
    EXPECT_FALSE(ToggleLayout(0, 600, 1920).expand);
    EXPECT_FALSE(ToggleLayout(0, 281, 1920).expand);
}

}  // namespace
}  // namespace quavio
