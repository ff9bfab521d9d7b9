#include <gtest/gtest.h>

#include <vector>

#include "modules/lyricon/core/line_maths.h"

namespace quavio::lyricon {
namespace {

TEST(LineMaths, ColourConversion) {
    EXPECT_EQ(ToArgb(0x0000FF), 0xFFFF0000u);          // COLORREF red
    EXPECT_EQ(ToArgb(0xC080FF), 0xFFFF80C0u);
    EXPECT_EQ(ToArgb(0x123456, 150), 0x96563412u);
    EXPECT_EQ(ToArgb(0xFF000000u | 0x00FF00, 300), 0xFF00FF00u);  // top byte ignored, alpha clamped
    EXPECT_EQ(ToArgb(0x00FF00, -4), 0x0000FF00u);
}

TEST(LineMaths, TextCentredAndSwept) {
    RectF r = TextRect(800, 40, 200, 30);
    EXPECT_FLOAT_EQ(r.x, 300);
    EXPECT_FLOAT_EQ(r.y, 5);
    EXPECT_FLOAT_EQ(SweptWidth(200, 50), 100);
    EXPECT_FLOAT_EQ(SweptWidth(200, -5), 0);
    EXPECT_FLOAT_EQ(SweptWidth(200, 150), 200);
    EXPECT_EQ(ClampProgress(150), 100);
    EXPECT_EQ(ClampProgress(-5), 0);
}

TEST(LineMaths, SweptColumnsAndFittingHeight) {
    struct Case {
        int width;
        float x, w;
        int progress, left, right;
    } cases[] = {
        {800, 300.4f, 200, 0, 0, 0},       // nothing sung
        {800, 300.4f, 200, -5, 0, 0},
        {800, 300.4f, 200, 100, 0, 800},   // whole window, no clip
        {800, 300.4f, 200, 150, 0, 800},
        {800, 300.4f, 200, 50, 300, 400},  // 400.4 rounds down
        {800, 300.6f, 200, 1, 301, 303},
        {800, 300.0f, 0.3f, 50, 0, 0},     // narrower than a pixel: empty
        {100, -40.0f, 300, 50, 0, 100},    // text wider than the window
        {0, 0, 10, 50, 0, 0},
    };
    for (const Case& c : cases) {
        ColumnSpan s = SweptColumns(c.width, c.x, c.w, c.progress);
        EXPECT_EQ(s.left, c.left) << c.progress << " " << c.x;
        EXPECT_EQ(s.right, c.right) << c.progress << " " << c.x;
    }
    struct Change {
        ColumnSpan a, b, want;
    } changes[] = {
        {{300, 350}, {300, 354}, {350, 354}},  // one sweep step
        {{300, 354}, {300, 350}, {350, 354}},  // backwards
        {{}, {300, 310}, {300, 310}},          // first step
        {{300, 500}, {}, {300, 500}},          // back to nothing sung
        {{300, 500}, {0, 800}, {0, 800}},      // fully sung: both edges move
        {{300, 350}, {300, 350}, {}},
    };
    for (const Change& c : changes) {
        ColumnSpan got = ChangedColumns(c.a, c.b);
        EXPECT_EQ(got.left, c.want.left) << c.a.left << "-" << c.a.right << " to " << c.b.left << "-" << c.b.right;
        EXPECT_EQ(got.right, c.want.right);
    }
    EXPECT_EQ(FittingHeight(20.0f, 2.0f, 18.0f, 2, 40), 40);
    EXPECT_EQ(FittingHeight(60.0f, 5.0f, 58.0f, 0, 40), 62);  // ink inside: the line and its outline
    EXPECT_EQ(FittingHeight(84.0f, 7.0f, 86.0f, 2, 40), 94);  // descenders past the line, and the shadow
    EXPECT_EQ(FittingHeight(84.0f, 7.0f, 86.0f, -3, 40), 90);
    EXPECT_EQ(FittingHeight(50.0f, -4.0f, 40.0f, 0, 40), 60);  // ink above the line's top
    EXPECT_EQ(FittingHeight(1e30f, 0, 1e30f, 0, 40), 100000);
}

TEST(LineMaths, GradientEnds) {
    RectF r{10, 20, 100, 40};
    float x = 0, y = 0;
    ASSERT_TRUE(GradientEnd(kFillGradient, r, &x, &y));
    EXPECT_FLOAT_EQ(y, 60);
    ASSERT_TRUE(GradientEnd(kFillMirrored, r, &x, &y));
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, 40);
    EXPECT_FALSE(GradientEnd(kFillSolid, r, &x, &y));
    EXPECT_FALSE(GradientEnd(7, r, &x, &y));
}

TEST(LineMaths, FontFallbackOrder) {
    EXPECT_EQ(FontFamilies("Nope"),
              (std::vector<std::string>{"Nope", "微软雅黑", "楷体", "黑体", "宋体", "Tahoma"}));
    EXPECT_EQ(FontFamilies("").front(), "微软雅黑");
    EXPECT_EQ(FontStyleBits(true, false, true), 5);
}

// The veil fills only clear pixels, and only inside both the text rectangle
// and the bitmap, whatever the rectangle's position.
TEST(LineMaths, VeilStaysInsideTheTextAndTheBitmap) {
    struct Case {
        RectF text;
        int veiled;
    } cases[] = {
        {{1.5f, 1.0f, 3.0f, 2.0f}, 7},  // columns 1..4, rows 1..2, one pixel drawn
        {{-4.0f, -3.0f, 100.0f, 100.0f}, 5 * 4 - 1},
        {{6.0f, 0.0f, 2.0f, 2.0f}, 0},  // right of the bitmap
        {{0.0f, 0.0f, 0.0f, 4.0f}, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> px(5 * 4, 0);
        px[1 * 5 + 2] = 0x80102030u;
        VeilTextRect(px.data(), 5, 4, c.text);
        int veiled = 0;
        for (uint32_t p : px) veiled += p == kVeilPixel;
        EXPECT_EQ(veiled, c.veiled);
        EXPECT_EQ(px[1 * 5 + 2], 0x80102030u);
    }
}

}  // namespace
}  // namespace quavio::lyricon
