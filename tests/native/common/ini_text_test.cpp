#include "common/ini_text.h"

#include <gtest/gtest.h>

#include "gbk_iconv.h"

namespace quavio {
namespace {

using test::Gbk;

TEST(IniValue, FindsValuesTheWayTheProfileFunctionsDo) {
    const std::string text = "[Window]\r\n  Left = 12 \r\nquoted=\"a b\"\r\nsingle='x'\r\nhalf=\"y\r\nempty=\r\n"
                             "bare\r\n[Other]\nLeft=99\n[ spaced ]\r\nk=v";
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> want;
    } cases[] = {
        {"Window", "Left", "12"},     // blanks around name and value go
        {"window", "LEFT", "12"},     // ASCII case does not matter
        {"Window", "quoted", "a b"},  // matching quotes go
        {"Window", "single", "x"},
        {"Window", "half", "\"y"},    // an unmatched quote stays
        {"Window", "empty", ""},      // present but empty
        {"Window", "bare", ""},       // a line without '=' is a key without value
        {"Other", "Left", "99"},      // LF-only lines
        {"spaced", "k", "v"},         // last line without line end
        {"Window", "absent", std::nullopt},
        {"Absent", "Left", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(IniValue(text, c.section, c.key), c.want) << c.section << "/" << c.key;
}

TEST(IniValue, GbkBytesMatchExactly) {
    // 0x5C and 0x5D trail bytes ("\x81\x5C", "\x81\x5D") and Latin-1 case pairs
    // (0xC0 / 0xE0) must neither end a name nor fold into another.
    const std::string section = Gbk(u8"窗口");
    const std::string text = "[" + section + "]\r\n\xC0\xA1=1\r\n\xE0\xA1=2\r\n\x81\x5D" "a=3\r\n" + Gbk(u8"路径") +
                             "=D:\\\x81\x5C" "b\r\n";
    EXPECT_EQ(IniValue(text, section, "\xC0\xA1"), "1");
    EXPECT_EQ(IniValue(text, section, "\xE0\xA1"), "2");
    EXPECT_EQ(IniValue(text, section, "\x81\x5D" "a"), "3");
    EXPECT_EQ(IniValue(text, section, Gbk(u8"路径")), "D:\\\x81\x5C" "b");
}

TEST(IniWithValue, WritesLikeTheProfileFunctions) {
    std::string v1 = "1", v2 = "two", empty;
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const std::string* value;
        std::string after;
    } cases[] = {
        {"new file", "", "A", "k", &v1, "[A]\r\nk=1\r\n"},
        {"new section at the end", "[A]\r\nk=1\r\n", "B", "k", &v2, "[A]\r\nk=1\r\n[B]\r\nk=two\r\n"},
        {"missing line end first", "[A]\r\nk=1", "B", "k", &v2, "[A]\r\nk=1\r\n[B]\r\nk=two\r\n"},
        {"replaced in place", "[A]\r\n x = 0 \r\nk=1\r\n", "a", "X", &v2, "[A]\r\nX=two\r\nk=1\r\n"},
        {"replaced, LF kept", "[A]\nk=1\nz=2\n", "A", "k", &v2, "[A]\nk=two\nz=2\n"},
        {"replaced last line", "[A]\r\nk=1", "A", "k", &v2, "[A]\r\nk=two\r\n"},
        {"new key after the section's last entry", "[A]\r\nk=1\r\n\r\n[B]\r\nm=2\r\n", "A", "n", &v2,
         "[A]\r\nk=1\r\nn=two\r\n\r\n[B]\r\nm=2\r\n"},
        {"new key in an empty section", "[A]\r\n[B]\r\n", "A", "n", &v1, "[A]\r\nn=1\r\n[B]\r\n"},
        {"new key after a last line without end", "[A]\r\nk=1", "A", "n", &v1, "[A]\r\nk=1\r\nn=1\r\n"},
        // A last line cut after its CR keeps its value: the CR is not doubled.
        {"new key after a lone CR", "[A]\r\nk=1\r", "A", "n", &v1, "[A]\r\nk=1\r\nn=1\r\n"},
        {"new section after a lone CR", "[A]\r\nk=1\r", "B", "k", &v2, "[A]\r\nk=1\r\n[B]\r\nk=two\r\n"},
        {"empty value", "[A]\r\nk=1\r\n", "A", "k", &empty, "[A]\r\nk=\r\n"},
        {"delete", "[A]\r\nk=1\r\nz=2\r\n", "A", "k", nullptr, "[A]\r\nz=2\r\n"},
        {"delete absent", "[A]\r\nz=2\r\n", "A", "k", nullptr, "[A]\r\nz=2\r\n"},
        {"other sections untouched", "; note\r\n[B]\r\nk=9\r\n[A]\r\nk=1\r\n", "A", "k", &v2,
         "; note\r\n[B]\r\nk=9\r\n[A]\r\nk=two\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(IniWithValue(c.before, c.section, c.key, c.value), c.after) << c.name;
}

TEST(IniWithValue, RoundTripsGbkValues) {
    const std::string section = Gbk(u8"临时"), key = Gbk(u8"路径");
    const std::string value = "D:\\" + Gbk(u8"音乐") + "\x81\x5C" + Gbk(u8"歌.mp3");
    std::string text = IniWithValue("", section, key, &value);
    EXPECT_EQ(IniValue(text, section, key), value);
    text = IniWithValue(text, section, key, nullptr);
    EXPECT_EQ(IniValue(text, section, key), std::nullopt);
}

}  // namespace
}  // namespace quavio
