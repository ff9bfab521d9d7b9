/*
 * Checks file name cleaning, text search and a rectangle test. In GBK the second byte of a
 * character may equal an ASCII backslash or bar, so several cases make sure that such bytes are
 * neither replaced nor taken for a separator.
 */
#include "common/file_name.h"
#include "common/text_search.h"

#include <gtest/gtest.h>

#include "gbk_iconv.h"

namespace quavio {
namespace {

using test::Gbk;

TEST(SanitizeFileName, ReplacesWhatAFolderCannotHold) {
    // In the last row 0x22 cannot be a trail byte, so the stray lead byte and the quote each
    // become an underscore, and the final dot is trimmed.
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {Gbk(u8"周杰伦 - 晴天"), Gbk(u8"周杰伦 - 晴天")},
        {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there\x7F", "tab_here_"},
        {"..\\..\\evil", ".._.._evil"},
        {"..", "_"},
        {"name. . ", "name"},
        {"", "_"},
        {"CON", "_CON"},
        {"nul.lrc", "_nul.lrc"},
        {"com1", "_com1"},
        {"COM10", "COM10"},
        {"console", "console"},
        // Trail bytes 0x5C and 0x7C are part of their characters.
        {"\x81\x5C\x81\x7C", "\x81\x5C\x81\x7C"},
        {"ab\x81", "ab_"},
        {"a\x81\x22.", "a__"},
    };
    for (const auto& c : cases) EXPECT_EQ(SanitizeFileName(c.in), c.out) << c.in;
}

TEST(SanitizeFileName, CapsTheLengthOnACharacterBoundary) {
    std::string many;
    for (int i = 0; i < 100; ++i) many += Gbk(u8"歌");
    EXPECT_EQ(SanitizeFileName(many).size(), kFileNameMaxBytes);
    // One byte and two characters of two bytes make 5; a third would make 7, over the limit of 6.
    EXPECT_EQ(SanitizeFileName("a" + many, 6), "a" + Gbk(u8"歌歌"));
    // The '_' before a device name pushes the last character out whole.
    EXPECT_EQ(SanitizeFileName("AUX." + many, 8), "_AUX." + Gbk(u8"歌"));
}

TEST(TextAfterLast, MatchesOnlyOnCharacterBoundaries) {
    EXPECT_EQ(TextAfterLast("a\\b\\c.lrc", "\\"), "c.lrc");
    EXPECT_EQ(TextAfterLast("abc", "\\"), "");
    EXPECT_EQ(TextAfterLast("a\\", "\\"), "");
    EXPECT_EQ(TextAfterLast("", "\\"), "");
    // The last 0x5C belongs to the character begun by 0x81, so the match is the backslash before
    // it.
    EXPECT_EQ(TextAfterLast("d:\\x\\\x81\x5C.mp3", "\\"), "\x81\x5C.mp3");
    EXPECT_EQ(TextAfterLast("a--b--c", "--"), "c");
}

TEST(PointOutsideRect, EdgesCountAsInside) {
    // The rectangle is given as left, top, width and height: its right edge is 10 + 100 = 110 and
    // its bottom edge 20 + 40 = 60.
    EXPECT_FALSE(PointOutsideRect(110, 50, 10, 20, 100, 40));
    EXPECT_TRUE(PointOutsideRect(111, 50, 10, 20, 100, 40));
    EXPECT_TRUE(PointOutsideRect(9, 50, 10, 20, 100, 40));
    EXPECT_FALSE(PointOutsideRect(10, 60, 10, 20, 100, 40));
    EXPECT_TRUE(PointOutsideRect(10, 60.001, 10, 20, 100, 40));
    EXPECT_TRUE(PointOutsideRect(10, 19, 10, 20, 100, 40));
}

}  // namespace
}  // namespace quavio
