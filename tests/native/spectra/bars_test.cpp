#include "modules/spectra/core/bars.h"

#include <gtest/gtest.h>

#include <vector>

namespace quavio::spectra {
namespace {

const BarStyle kStyle7{7, 1, 3, 1};  // the bar look of the spectrum command

std::vector<float> Values(float v, size_t n = kMaxBars) { return std::vector<float>(n, v); }

TEST(SpectraBars, BarCountAndPositionsFollowTheStep) {
    struct Case {
        float width;
        BarStyle style;
        size_t values;
        int bars;
    } cases[] = {
        {600, kStyle7, 128, 86},  {1000, kStyle7, 128, 128}, {1, kStyle7, 128, 1},   {0, kStyle7, 128, 0},
        {600.9f, kStyle7, 128, 86}, {600, {5, 1}, 128, 120},  {600, kStyle7, 10, 10}, {600, {1, 0}, 128, 128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BarCount(c.width, c.style, c.values), c.bars) << "width " << c.width << " bar " << c.style.bar_width;
    }
    BarLevels levels;
    auto v = Values(0);
    auto bars = StepBars(levels, v.data(), v.size(), 600, 100, kStyle7);
    ASSERT_EQ(bars.size(), 86u);
    EXPECT_EQ(bars[0].x, 1);
    EXPECT_EQ(bars[1].x, 8);
    EXPECT_EQ(bars[2].x, 15);
    EXPECT_EQ(bars[0].width, 6);
    EXPECT_EQ(bars[2].cap_x2, 15 + 5);
    EXPECT_EQ(bars[85].index, 86);
}

TEST(SpectraBars, RiseAtOnceAndClampBelowTheTop) {
    struct Case {
        float value;
        float height, cap;
    } cases[] = {
        {0.05f, 50, 51},  // value * H * 10
        {1.0f, 98, 99},   // clamped to H - 2, cap H - 1
        {0.0978f, 97, 98},
        {0.0005f, 0, 0},  // 0.5 px truncates to nothing: falls instead
    };
    for (const Case& c : cases) {
        BarLevels levels;
        auto v = Values(c.value, 1);
        auto bars = StepBars(levels, v.data(), v.size(), 100, 100, kStyle7);
        ASSERT_EQ(bars.size(), 1u);
        if (c.height == 0) {
            EXPECT_EQ(levels.heights[0], 1);
            EXPECT_EQ(levels.caps[0], 2);
            continue;
        }
        EXPECT_EQ(levels.heights[0], c.height) << c.value;
        EXPECT_EQ(levels.caps[0], c.cap) << c.value;
        EXPECT_EQ(bars[0].top, 100 - c.height);
        EXPECT_EQ(bars[0].bottom, 100);
        EXPECT_EQ(bars[0].cap_y, 100 - c.cap);
    }
}

TEST(SpectraBars, SilenceLetsBarsAndCapsFallByTheirSteps) {
    BarLevels levels;
    auto loud = Values(0.05f, 3);
    StepBars(levels, loud.data(), loud.size(), 100, 100, kStyle7);
    auto quiet = Values(0, 3);
    std::vector<std::pair<float, float>> seen;
    for (int frame = 0; frame < 60; ++frame) {
        StepBars(levels, quiet.data(), quiet.size(), 100, 100, kStyle7);
        seen.emplace_back(levels.heights[0], levels.caps[0]);
    }
    EXPECT_EQ(seen[0], std::make_pair(47.0f, 50.0f));
    EXPECT_EQ(seen[1], std::make_pair(44.0f, 49.0f));
    EXPECT_EQ(seen[15], std::make_pair(2.0f, 35.0f));
    EXPECT_EQ(seen[16], std::make_pair(1.0f, 34.0f));  // bar floor 1 px
    EXPECT_EQ(seen[59], std::make_pair(1.0f, 2.0f));   // cap floor 2 px
    // A cap is raised only when the bar overtakes it by more than a pixel.
    BarLevels l2;
    l2.heights[0] = 10;
    l2.caps[0] = 40;
    auto some = Values(0.03f, 1);
    StepBars(l2, some.data(), some.size(), 100, 100, kStyle7);
    EXPECT_EQ(l2.heights[0], 30);
    EXPECT_EQ(l2.caps[0], 40);
    auto more = Values(0.045f, 1);
    StepBars(l2, more.data(), more.size(), 100, 100, kStyle7);
    EXPECT_EQ(l2.caps[0], 46);
}

TEST(SpectraBars, EmptyAndHostileInput) {
    BarLevels levels;
    EXPECT_TRUE(StepBars(levels, nullptr, 0, 600, 100, kStyle7).empty());
    float odd[3] = {-5.0f, 1e30f, __builtin_nanf("")};
    auto bars = StepBars(levels, odd, 3, 600, 100, kStyle7);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(levels.heights[0], 1);
    EXPECT_EQ(levels.heights[1], 98);
    EXPECT_EQ(levels.heights[2], 1);
    BarStyle zero{0, 0, 3, 1};
    EXPECT_EQ(BarCount(10, zero), 10);  // a step below 1 still advances
}

TEST(SpectraBars, ScanLinesEverySecondPixelAboveTheBottom) {
    EXPECT_EQ(ScanLineYs(100, 6), (std::vector<float>{99, 97, 95}));
    EXPECT_EQ(ScanLineYs(100, 1), std::vector<float>{});
}

TEST(SpectraBars, CurveMirrorsThePointsAroundTheMiddle) {
    float v[5] = {0.01f, 0.02f, 0.5f, 0.03f, -0.04f};
    auto pts = CurvePoints(v, 5, 200, 100);
    ASSERT_EQ(pts.size(), 7u);  // 2n - 3
    // Mirrors of P5..P2: x = W - ((i-1)*3 + W/2).
    EXPECT_FLOAT_EQ(pts[0].x, 200 - (12 + 100));
    EXPECT_FLOAT_EQ(pts[0].y, 100 - 32);  // |-0.04| * 800
    EXPECT_FLOAT_EQ(pts[2].y, 0);         // 400 clamped to H
    EXPECT_FLOAT_EQ(pts[3].x, 200 - (3 + 100));
    // Then P1 mirrored and raised by 3, then P2 .. Pn-2.
    EXPECT_FLOAT_EQ(pts[4].x, 100);
    EXPECT_FLOAT_EQ(pts[4].y, 100 - 8 - 3);
    EXPECT_FLOAT_EQ(pts[5].x, 103);
    EXPECT_FLOAT_EQ(pts[6].x, 106);
    EXPECT_FLOAT_EQ(pts[6].y, 0);
    EXPECT_TRUE(CurvePoints(v, 2, 200, 100).empty());
}

}  // namespace
}  // namespace quavio::spectra
