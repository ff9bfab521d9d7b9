// The lyrics search reply read by our own scanner (the same cases run against
// the COM pattern engine in tests/unit/search/pattern_equivalence_test.cpp).
#include "modules/lyricon/core/candidate_scan.h"

#include <gtest/gtest.h>

namespace quavio::lyricon {
namespace {

std::string Object(const std::string& nick, const std::string& duration, const std::string& between = "") {
    return "{\"nickname\":\"" + nick + "\",\"accesskey\":\"K" + nick + "\"," + between + "\"duration\":" + duration +
           ",\"uid\":\"1\",\"song\":\"S\",\"id\":\"" + nick + "1\",\"singer\":\"P\",\"language\":\"\"}";
}

TEST(ParseCandidates, ReadsEveryCandidateAsThePatternDoes) {
    struct Case {
        std::string reply;
        std::vector<std::string> nicks;  // nickname of each match
        std::vector<std::string> durations;
    } cases[] = {
        {"{\"candidates\":[" + Object("a", "200000") + "," + Object("b", "61000") + "]}", {"a", "b"},
         {"200000", "61000"}},
        // Escapes stay as they stand; keys ignore case; a quoted duration
        // is no bare value.
        {Object("a\\\"b", "1\\,0", "\"X\":\"y\","), {"a\\\"b"}, {"1\\,0"}},
        {Object("a", "\"1\""), {}, {}},
        {"{\"NICKNAME\":\"a\",\"AccessKey\":\"k\",\"Duration\":5,\"song\":\"s\",\"id\":\"i\",\"singer\":\"p\",\"", {"a"},
         {"5"}},
        // A field missing from one object is taken from the next one on the
        // same line, as the pattern's lazy gaps do...
        {"{\"nickname\":\"a\",\"accesskey\":\"k\",\"x\":1}," + Object("b", "7"), {"a"}, {"7"}},
        // ...but never across a line break.
        {"{\"nickname\":\"a\",\"accesskey\":\"k\",\"x\":1},\n" + Object("b", "7"), {"b"}, {"7"}},
        {"{\"nickname\":\"a\",\"accesskey\":\"k\",\"x\":1},\r" + Object("b", "7"), {"b"}, {"7"}},
        // A value cut off by the end of the reply, or by an escaped line break.
        {Object("a", "1").substr(0, 60), {}, {}},
        {Object("a\\\n", "1"), {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        auto found = ParseCandidates(c.reply);
        ASSERT_EQ(found.size(), c.nicks.size()) << c.reply;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].nickname, c.nicks[i]) << c.reply;
            EXPECT_EQ(found[i].duration, c.durations[i]) << c.reply;
        }
    }
    auto one = ParseCandidates(Object("n", "245300"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].access_key, "Kn");
    EXPECT_EQ(one[0].song, "S");
    EXPECT_EQ(one[0].id, "n1");
    EXPECT_EQ(one[0].singer, "P");
}

TEST(ParseCandidates, DoubleByteTrailBytesAreNoEscapes) {
    // 0x95 0x5C ends in a backslash byte, which must not escape the quote.
    auto found = ParseCandidates(Object("\x95\x5C", "1"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].nickname, "\x95\x5C");
}

}  // namespace
}  // namespace quavio::lyricon
