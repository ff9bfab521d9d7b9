/*
 * Pins the exact boxes and fonts LayoutFor returns for a bar of a given width and height, then
 * checks that Guarded turns a throw into a fallback value plus a call to the fail handler. The
 * handler writes into captured locals, which is how the guard test sees what was reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/playcore/core/error_text.h"
#include "modules/playcore/core/layout.h"

namespace quavio::playcore {
namespace {

bool Same(const Box& a, const Box& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(Layout, CompactBarOfTheProgram) {
    BarLayout l = LayoutFor(280, 70);
    EXPECT_FALSE(l.wide);
    // The boxes follow the bar's edges: 264 is 280 less 8 on both sides, and 54 + 16 ends at the
    // bar's height of 70.
    EXPECT_TRUE(Same(l.progress, {8, 54, 264, 16}));
    EXPECT_TRUE(Same(l.time, {190, 4, 90, 20}));
    EXPECT_TRUE(Same(l.title, {8, 4, 190, 24}));
    EXPECT_TRUE(Same(l.previous, {8, 30, 30, 30}));
    EXPECT_TRUE(Same(l.play, {38, 25, 35, 35}));
    EXPECT_TRUE(Same(l.next, {73, 30, 30, 30}));
    EXPECT_EQ(l.title_font.size, 14);
    EXPECT_TRUE(l.title_font.bold);
    EXPECT_EQ(l.time_font.size, 12);
    EXPECT_FALSE(l.time_font.bold);
}

TEST(Layout, WideFrom900) {
    EXPECT_FALSE(LayoutFor(899, 53).wide);
    BarLayout l = LayoutFor(900, 53);
    EXPECT_TRUE(l.wide);
    BarLayout w = LayoutFor(941, 53);
    EXPECT_TRUE(Same(w.progress, {176, 29, 424, 16}));
    EXPECT_TRUE(Same(w.title, {176, 4, 312, 24}));
    EXPECT_TRUE(Same(w.time, {502, 8, 90, 20}));
    EXPECT_TRUE(Same(w.play, {48, 0, 50, 50}));
    EXPECT_EQ(w.title_font.size, 16);
    EXPECT_EQ(w.time_font.size, 14);
}

TEST(ErrorGuard, ExceptionBecomesTheModuleMessage) {
    int32_t number = 0;
    std::string text;
    auto fail = [&](int32_t n, const std::string& t) {
        number = n;
        text = RunTimeErrorText(n, t);
    };
    int32_t r = Guarded<int32_t>(-7, []() -> int32_t { throw std::runtime_error("boom"); }, fail);
    EXPECT_EQ(r, -7);
    EXPECT_EQ(number, kErrorException);
    EXPECT_EQ(text, "Playcore.dll出错,错误号:1\r\n错误信息:boom");

    // An int does not derive from std::exception, so it has no message and is reported under the
    // other number.
    Guarded<int32_t>(0, []() -> int32_t { throw 5; }, fail);
    EXPECT_EQ(number, kErrorUnknown);
    // Cleared so that a handler call on the successful path would show up below.
    number = 0;
    EXPECT_EQ(Guarded<int32_t>(0, [] { return 9; }, fail), 9);
    EXPECT_EQ(number, 0);
}

}  // namespace
}  // namespace quavio::playcore
