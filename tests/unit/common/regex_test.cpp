#include "common/regex_object.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

TEST(RegexObject, IgnoresCaseUnlessAsked) {
    RegexObject re;
    EXPECT_EQ(re.MatchCount(), 0);
    EXPECT_EQ(re.MatchText(1), "");
    ASSERT_TRUE(re.Execute("a(\\d)", "A1a2"));
    ASSERT_EQ(re.MatchCount(), 2);
    EXPECT_EQ(re.MatchText(1), "A1");
    EXPECT_EQ(re.MatchText(2), "a2");
    EXPECT_EQ(re.SubMatchText(2, 1), "2");
    EXPECT_EQ(re.SubMatchCount(1), 1);
    EXPECT_EQ(re.GetPattern(), "a(\\d)");
    ASSERT_TRUE(re.Execute("a(\\d)", "A1a2", true));
    ASSERT_EQ(re.MatchCount(), 1);
    EXPECT_EQ(re.MatchText(1), "a2");
}

TEST(RegexObject, QuotePlaceholderAndReplace) {
    RegexObject re;
    ASSERT_TRUE(re.Execute("#引号id#引号:(\\d+)", "{\"id\":42}", false, true, true, true));
    ASSERT_EQ(re.MatchCount(), 1);
    EXPECT_EQ(re.SubMatchText(1, 1), "42");
    EXPECT_EQ(re.Replace("x1y22", "#"), "x1y22");  // pattern wants the quotes
    ASSERT_TRUE(re.Execute("\\d+", ""));
    EXPECT_EQ(re.MatchCount(), 0);
    EXPECT_EQ(re.Replace("歌1曲22", "#"), "歌#曲#");
}

TEST(RegexObject, PositionsAreGbkBytePositions) {
    RegexObject re;
    ASSERT_TRUE(re.Execute("A(\\d)", "你好a1世界a2"));
    ASSERT_EQ(re.MatchCount(), 2);
    int pos = -1;
    EXPECT_EQ(re.MatchText(1, &pos), "a1");
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(re.MatchText(2, &pos), "a2");
    EXPECT_EQ(pos, 11);
    EXPECT_EQ(re.SubMatchText(2, 1, &pos), "2");
    EXPECT_EQ(pos, 12);
    // Chinese in the match itself.
    ASSERT_TRUE(re.Execute("\\[(\\d+):(\\d+)\\](.+)", "[00:01]第一行\n[00:02]第二行"));
    ASSERT_EQ(re.MatchCount(), 2);
    EXPECT_EQ(re.SubMatchText(2, 3, &pos), "第二行");
    EXPECT_EQ(pos, 22);
}

TEST(RegexObject, OutOfRangeAndBadPatternsAreQuiet) {
    RegexObject re;
    ASSERT_TRUE(re.Execute("(a)|(b)", "b"));
    int pos = -1;
    EXPECT_EQ(re.SubMatchText(1, 1, &pos), "");  // the group took no part
    EXPECT_EQ(re.SubMatchText(1, 2), "b");
    EXPECT_EQ(re.SubMatchText(1, 3, &pos), "");
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(re.MatchText(0, &pos), "");
    EXPECT_EQ(re.MatchText(2), "");
    EXPECT_EQ(re.SubMatchCount(5), 0);
    EXPECT_FALSE(re.Execute("(", "abc"));
    EXPECT_EQ(re.MatchCount(), 0);
}

}  // namespace
}  // namespace quavio
