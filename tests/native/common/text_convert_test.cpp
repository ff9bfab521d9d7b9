#include "common/text_convert.h"

#include <gtest/gtest.h>

#include "gbk_iconv.h"

namespace quavio {
namespace {

using test::Gbk;

TEST(TextConvert, GbkUtf8AndWideAgree) {
    const char* samples[] = {u8"", u8"abc", u8"播放列表.dll", u8"D:\\音乐\\歌词\\晴天 - 周杰伦.lrc"};
    for (const char* utf8 : samples) {
        const std::string gbk = Gbk(utf8);
        EXPECT_EQ(GbkToUtf8(gbk), utf8);
        EXPECT_EQ(Utf8ToGbk(utf8), gbk);
        EXPECT_EQ(WideToGbk(GbkToWide(gbk)), gbk);
        EXPECT_EQ(WideToUtf8(Utf8ToWide(utf8)), utf8);
    }
    EXPECT_EQ(GbkToWide(Gbk(u8"歌")), L"歌");
}

TEST(TextConvert, StopsAtZeroAndMarksWhatGbkLacks) {
    EXPECT_EQ(GbkToUtf8(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(Utf8ToGbk(std::string("ab\0cd", 5)), "ab");
    // A character outside GBK becomes '?'.
    EXPECT_EQ(Utf8ToGbk(u8"a\u0E01b"), "a?b");
}

}  // namespace
}  // namespace quavio
