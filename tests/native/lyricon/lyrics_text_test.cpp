#include <gtest/gtest.h>

#include "modules/lyricon/core/lyrics_service.h"
#include "modules/lyricon/core/lyrics_text.h"

namespace quavio::lyricon {
namespace {

TEST(TimeText, Table) {
    struct Case {
        const char* text;
        int32_t ms;
    } cases[] = {
        {"00:05.3", 5300},   {"00:05.30", 5300}, {"00:05.300", 5300}, {"00:05.", 5000},
        {"1:02.5", 62500},   {"04:05", 245000},  {"03:20", 200000},   {"1:00:00.5", 3600500},
        {"", 0},             {"abc", 0},         {"1:2:3:4", 0},      {"00:05.3004", 5300},
        {"x:05", 5000},      {"05.30:00", 300000}, {"99999999999:00", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeTextToMs(c.text), c.ms) << c.text;
}

TEST(LeadingIntRule, DropsFractionAndJunk) {
    EXPECT_EQ(LeadingInt("05.30"), 5);
    EXPECT_EQ(LeadingInt("245300"), 245300);
    EXPECT_EQ(LeadingInt("-7x"), -7);
    EXPECT_EQ(LeadingInt("a1"), 0);
    EXPECT_EQ(LeadingInt(""), 0);
}

TEST(ClockTextRule, MinutesThenHours) {
    EXPECT_EQ(ClockText(187), "03:07");
    EXPECT_EQ(ClockText(12), "00:12");
    EXPECT_EQ(ClockText(3723), "01:02:03");
    EXPECT_EQ(ClockText(245300 / 1000), "04:05");
    EXPECT_EQ(ClockText(-4), "00:00");
}

struct Row {
    int32_t ms;
    const char* text;
};

void ExpectTable(const std::string& lyrics, std::vector<Row> want) {
    LineTable t = ParseLyrics(lyrics);
    ASSERT_EQ(t.size(), want.size()) << lyrics;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(t[i].start_ms, want[i].ms) << lyrics << " row " << i;
        EXPECT_EQ(t[i].text, want[i].text) << lyrics << " row " << i;
    }
}

TEST(Parse, RecordsAndTexts) {
    ExpectTable("[00:05.3]a\n[00:05.30]a\r\n[00:05.300]a\n[00:05.]a\n[1:02.5]a", {
        {5300, "a"}, {5300, "a"}, {5300, "a"}, {5000, "a"}, {62500, "a"}});
    // One row at the first tag; the tags that follow are not text.
    ExpectTable("[00:01.00][00:20.00]refrain\r\n", {{1000, "refrain"}});
    ExpectTable("[00:01.00][00:20]refrain\r\n", {{1000, "refrain"}});
    // Tags without a fraction, with a second colon, or not numbers: no row.
    ExpectTable("[ti:title]\r\n[ar:someone]\r\n[offset:500]\r\n[00:12]text\r\n[01:02:03]x\r\n", {});
    // A ']' inside the lyric stays.
    ExpectTable("[00:10.00]a [b] c\r\n", {{10000, "a [b] c"}});
    // File order, not time order.
    ExpectTable("[00:20.00]b\n[00:10.00]a\n", {{20000, "b"}, {10000, "a"}});
    // Text before the tag is dropped; an empty record has an empty text.
    ExpectTable("junk[00:01.00]x\n[00:02.00]\r\n", {{1000, "x"}, {2000, ""}});
    // CR-only breaks: the record runs on to the next LF.
    ExpectTable("[00:01.00]a\r[00:02.00]b\n", {{1000, "a\r[00:02.00]b"}});
    // A zero byte ends the text.
    ExpectTable(std::string("[00:01.00]a\n\0[00:02.00]b\n", 25), {{1000, "a"}});
}

TEST(Parse, GbkTrailBytesAreNotBrackets) {
    // 0x81 0x5B is one double-byte character whose trail byte is '['.
    std::string text = "\x81[00:01.00]x\n[00:02.00]\x81]y\n";
    LineTable t = ParseLyrics(text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].start_ms, 2000);
    EXPECT_EQ(t[0].text, "\x81]y");
}

TEST(Parse, ChineseLyric) {
    ExpectTable("[00:03.50]春眠不觉晓\r\n[00:07.00]处处闻啼鸟", {{3500, "春眠不觉晓"}, {7000, "处处闻啼鸟"}});
}

TEST(Interval, Table) {
    struct Case {
        int32_t t1, t2, ms;
    } cases[] = {
        {1000, 0, 20},     {0, 4000, 26},     {0, 10000, 65}, {0, 10001, 32},
        {20000, 10000, 32}, {5000, 5000, 0},   {0, 1, 0},      {0, 9999, 64},
        {-2147483647, 2147483647, 32},
    };
    for (const auto& c : cases) EXPECT_EQ(SweepInterval(c.t1, c.t2), c.ms) << c.t1 << ".." << c.t2;
}

TEST(BitText, DecodesAndPads) {
    EXPECT_EQ(DecodeBitText("011000010110001001100011"), "abc");
    EXPECT_EQ(DecodeBitText(""), "");
    EXPECT_EQ(DecodeBitText("1100001"), "a");            // padded at the front
    EXPECT_EQ(DecodeBitText("0x100001"), "a");           // any other digit is 1
    std::string bits;
    for (unsigned char c : std::string("v|欢迎")) for (int b = 7; b >= 0; --b) bits += (c >> b) & 1 ? '1' : '0';
    EXPECT_EQ(IdlePrompt(bits), "欢迎");
    EXPECT_EQ(IdlePrompt("01100001"), "");
}

std::string Encode(const std::string& t) {
    std::string out;
    for (unsigned char c : t) {
        if (isalnum(c) || c == '-' || c == '.') out += char(c);
        else {
            char buf[4];
            snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

TEST(Service, Addresses) {
    EXPECT_EQ(SearchUrl("http://h", "a b", "03:20", "", Encode),
              "http://h/search?ver=1&man=yes&client=pc&keyword=a%20b&duration=200000&hash=");
    EXPECT_EQ(SearchUrl("http://h", "x", "", "a&b", Encode),
              "http://h/search?ver=1&man=yes&client=pc&keyword=x&duration=0&hash=a%26b");
    EXPECT_EQ(DownloadUrl("http://h", "12&x", "K=1", Encode),
              "http://h/download?ver=1&client=pc&id=12%26x&accesskey=K%3D1&fmt=lrc&charset=utf8");
}

TEST(Service, DownloadReplyAndRows) {
    EXPECT_EQ(DownloadedUtf8("{\"status\":200,\"content\":\"WzAwOjAxLjAwXWFi\",\"x\":1}"), "[00:01.00]ab");
    EXPECT_EQ(DownloadedUtf8("{\"status\":404}"), "");
    EXPECT_EQ(DownloadedUtf8("{\"content\":\"\"}"), "");
    Candidate c{"n", "k", "245300", "歌", "1", "人"};
    EXPECT_EQ(CandidateRow(2, c), (std::vector<std::string>{"2", "人", "歌", "04:05"}));
}

TEST(LyricsFile, Utf8FilesBecomeGbk) {
    const std::string bom = "\xEF\xBB\xBF";
    // GBK bytes, whatever the compiler makes of narrow literals.
    const std::string desk_song_words = "\xD7\xC0\xC3\xE6\xB8\xE8\xB4\xCA";  // 桌面歌词
    const std::string second_line = "\xB5\xDA\xB6\xFE\xD0\xD0";             // 第二行
    const std::string desk_song = "\xD7\xC0\xC3\xE6\xB8\xE8";                // 桌面歌
    struct Case {
        std::string file, gbk;
    } cases[] = {
        // A byte-order mark: converted, and the first line is not lost.
        {bom + u8"[00:01.00]桌面歌词\r\n[00:02.00]第二行\r\n",
         "[00:01.00]" + desk_song_words + "\r\n[00:02.00]" + second_line + "\r\n"},
        // Valid UTF-8 that is no GBK text (an odd run of bytes before the CR).
        {u8"[00:01.00]桌面歌\r\n", "[00:01.00]" + desk_song + "\r\n"},
        // GBK stays as it is.
        {"[00:01.00]" + desk_song + "\r\n", "[00:01.00]" + desk_song + "\r\n"},
        {"[00:01.00]plain\r\n", "[00:01.00]plain\r\n"},
        // Characters GBK lacks become '?'; a zero byte ends the text.
        {bom + u8"[00:01.00]한\r\n", "[00:01.00]?\r\n"},
        {std::string(u8"[00:01.00]歌\r\n\0[00:02.00]x", 26), "[00:01.00]\xB8\xE8\r\n"},
        {bom, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LyricsFileToGbk(c.file), c.gbk) << c.file;
    LineTable t = ParseLyrics(LyricsFileToGbk(bom + u8"[00:01.00]桌面\n"));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].start_ms, 1000);
    EXPECT_EQ(t[0].text, "\xD7\xC0\xC3\xE6");
}

}  // namespace
}  // namespace quavio::lyricon
