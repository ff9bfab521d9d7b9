#include "program/core/transparency.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

TEST(MainTransparency, ANumberInRangeShowsAtLeastTheLeastOtherTextTheDefault) {
    struct Case {
        const char* stored;
        int want;
    };
    const Case cases[] = {
        {"255", 255}, {"128", 128}, {" 200 ", 200}, {"40", 40},
        // Too transparent to find the window again.
        {"39", 40}, {"0", 40},
        // Not a setting the slider writes.
        {"", 255}, {"   ", 255}, {"abc", 255}, {"12abc", 255}, {"-5", 255}, {"256", 255}, {"9999", 255},
        {"+100", 255}, {"1 2", 255},
    };
    for (const Case& c : cases) EXPECT_EQ(MainTransparency(c.stored), c.want) << '"' << c.stored << '"';
}

TEST(VisibleMainTransparency, KeepsTheSliderAboveTheLeastAndWithinRange) {
    EXPECT_EQ(VisibleMainTransparency(0), kLeastMainTransparency);
    EXPECT_EQ(VisibleMainTransparency(kLeastMainTransparency + 1), kLeastMainTransparency + 1);
    EXPECT_EQ(VisibleMainTransparency(255), 255);
    EXPECT_EQ(VisibleMainTransparency(300), 255);
}

}  // namespace
}  // namespace quavio
