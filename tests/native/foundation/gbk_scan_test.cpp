#include "common/gbk_scan.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

// "表" is 0xB1 0xED; "乗" is not GBK, but 0x81 0x5C is a GBK character whose
// trail byte is a backslash, and 0x81 0x5D one whose trail byte is ']'.
const std::string kTrailBackslash = "\x81\x5C";
const std::string kTrailBracket = "\x81\x5D";

TEST(GbkScan, TrailBytesNeverMatch) {
    struct Case {
        std::string text;
        char c;
        size_t first, last;
    } cases[] = {
        {"C:\\a\\b.mp3", '\\', 2, 4},
        {"C:\\" + kTrailBackslash + ".mp3", '\\', 2, 2},
        {kTrailBackslash, '\\', std::string::npos, std::string::npos},
        {"[" + kTrailBracket + "]x", ']', 3, 3},
        {"abc", '\\', std::string::npos, std::string::npos},
        {"", '\\', std::string::npos, std::string::npos},
        // A lead byte at the very end stands alone.
        {std::string("a\\\x81"), '\\', 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstByteOutsideDbcs(c.text, c.c), c.first) << c.text;
        EXPECT_EQ(LastByteOutsideDbcs(c.text, c.c), c.last) << c.text;
    }
}

TEST(GbkScan, FirstSearchStartsAtOffset) {
    EXPECT_EQ(FirstByteOutsideDbcs("a|b|c", '|', 2), 3u);
    EXPECT_EQ(FirstByteOutsideDbcs("a|b|c", '|', 4), std::string::npos);
}

}  // namespace
}  // namespace quavio
