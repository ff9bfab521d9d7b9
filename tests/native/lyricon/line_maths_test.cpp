#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quavio::lyricon
