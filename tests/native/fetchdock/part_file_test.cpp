#include "modules/fetchdock/core/part_file.h"

#include <gtest/gtest.h>

namespace quavio::fetchdock {
namespace {

TEST(PartFile, SidecarTextRoundTripsAndRejectsWhatItDidNotWrite) {
    PartInfo info{"http://h/a_1.mp3?x=1", "\"abc\"", "", 4194304};
    auto back = ParsePartInfo(FormatPartInfo(info));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->url, info.url);
    EXPECT_EQ(back->etag, info.etag);
    EXPECT_EQ(back->total, 4194304);
    EXPECT_EQ(ParsePartInfo("url=http://h/x\ntotal=-1\n")->total, -1);
    for (const char* bad : {"", "garbage", "url=http://h/x\r\n", "total=5\r\n", "url=\r\ntotal=5\r\n",
                            "url=http://h/x\r\ntotal=five\r\n", "url=http://h/x\r\ntotal=-7\r\n",
                            "url=http://h/x\r\nno equals sign\r\ntotal=1\r\n"})
        EXPECT_FALSE(ParsePartInfo(bad)) << bad;
    EXPECT_FALSE(ParsePartInfo("url=http://h/x\r\ntotal=1\r\n" + std::string(kPartInfoMaxBytes, 'x')));
}

TEST(PartFile, APartMatchesOnlyTheSameFileOfTheSameAddress) {
    const std::string url = "http://h/a.mp3";
    auto headers = [](const char* extra) { return std::string("HTTP/1.1 206 X\r\n") + extra + "\r\n\r\n"; };
    PartInfo tagged = DescribeResponse(url, headers("ETag: \"v1\"\r\nLast-Modified: Mon"), 500);
    EXPECT_EQ(tagged.etag, "\"v1\"");
    EXPECT_EQ(tagged.last_modified, "");  // the ETag decides alone
    PartInfo dated = DescribeResponse(url, headers("Last-Modified: Mon"), 500);
    PartInfo bare = DescribeResponse(url, headers("X: y"), 500);
    struct Case {
        const char* name;
        PartInfo kept, now;
        bool same;
    } cases[] = {
        {"same ETag", tagged, DescribeResponse(url, headers("ETag: \"v1\""), 500), true},
        {"new ETag", tagged, DescribeResponse(url, headers("ETag: \"v2\""), 500), false},
        {"ETag gone", tagged, bare, false},
        {"same date", dated, DescribeResponse(url, headers("Last-Modified: Mon"), 500), true},
        {"new date", dated, DescribeResponse(url, headers("Last-Modified: Tue"), 500), false},
        {"no validators, same length", bare, bare, true},
        {"other length", bare, DescribeResponse(url, headers("X: y"), 501), false},
        {"unknown length", DescribeResponse(url, headers("X: y"), -1), DescribeResponse(url, headers("X: y"), -1),
         false},
        {"other address", tagged, DescribeResponse("http://h/b.mp3", headers("ETag: \"v1\""), 500), false},
    };
    for (const auto& c : cases) EXPECT_EQ(SameFile(c.kept, c.now), c.same) << c.name;
    EXPECT_EQ(IfRangeValue(tagged), "\"v1\"");
    EXPECT_EQ(IfRangeValue(DescribeResponse(url, headers("ETag: W/\"v1\""), 5)), "");
    EXPECT_EQ(IfRangeValue(dated), "Mon");
    EXPECT_EQ(PartPathOf("C:\\m\\a.mp3"), "C:\\m\\a.mp3.part");
    EXPECT_EQ(SidecarPathOf("C:\\m\\a.mp3"), "C:\\m\\a.mp3.part.info");
}

TEST(PartFile, NumberedNames) {
    EXPECT_EQ(NumberedName("a.mp3", 2), "a (2).mp3");
    EXPECT_EQ(NumberedName("a.b.flac", 3), "a.b (3).flac");
    EXPECT_EQ(NumberedName("noext", 2), "noext (2)");
    EXPECT_EQ(NumberedName(".hidden", 2), ".hidden (2)");
    EXPECT_EQ(NumberedName("\xB8\xE8.mp3", 2), "\xB8\xE8 (2).mp3");
}

}  // namespace
}  // namespace quavio::fetchdock
