/*
 * Checks where the window goes when a stored position is restored and when it switches between the
 * compact and the expanded size. RestoredStart handles one axis, RestoredPlacement does the same
 * for both axes relative to a monitor, and ToggleLayout picks the new size and left edge from the
 * current width. The expected values are worked out by integer division, which drops halves.
 */
#include "program/core/layout.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

// A stored start is kept from 0 up to and including screen - window; otherwise the result is
// (screen - window) / 2, here (1920 - 280) / 2 = 820.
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

// Each axis is judged by itself, so one can be kept while the other is centred. Limits count from
// the monitor's own origin: on the right one the last left is 1920 + 1280 - 280 = 2920, and
// negative positions are valid on the left one. Without a monitor the primary size is used.
TEST(RestoredPlacement, KeepsTheWindowOnTheMonitorThatHoldsItAndCentresOneOnNone) {
    const WindowSize primary{1920, 1080};
    const MonitorRect main{0, 0, 1920, 1080};
    const MonitorRect right{1920, 0, 3200, 1024};   // a second monitor beside it
    const MonitorRect left{-1280, -200, 0, 824};    // one left of the primary, higher up
    struct Case {
        const char* what;
        int left, top;
        const MonitorRect* monitor;
        WindowStart want;
    };
    const Case cases[] = {
        {"on the primary", 100, 50, &main, {100, 50}},
        {"off the primary's left edge", -5, 50, &main, {820, 50}},
        {"past the primary's bottom", 100, 500, &main, {100, 206}},
        {"on the right monitor", 2100, 300, &right, {2100, 300}},
        {"right monitor's last place", 2920, 357, &right, {2920, 357}},
        {"past the right monitor's edge", 3000, 300, &right, {1920 + 500, 300}},
        {"on the left monitor, above the primary", -1200, -150, &left, {-1200, -150}},
        {"above the left monitor", -1200, -300, &left, {-1200, -200 + 178}},
        {"on no monitor", 5000, 4000, nullptr, {820, 206}},
    };
    for (const Case& c : cases) {
        const WindowStart got = RestoredPlacement(c.left, c.top, kCompactSize, c.monitor, primary);
        EXPECT_EQ(got.left, c.want.left) << c.what;
        EXPECT_EQ(got.top, c.want.top) << c.what;
    }
}

// The shift is (941 - 280) / 2 = 330, so 400 becomes 70. It is applied only if the result stays
// above 20; otherwise the left edge does not move.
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

// The same 330 is added back only while the result is below 1253: 922 gives 1252 and moves, 923
// would give 1253 and stays.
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
