/*
 * Checks the text codecs on tables of input and expected output: percent and backslash-u escapes,
 * hexadecimal numbers and Base64. The two unescapers take the converter from UTF-16 units to GBK
 * as an argument, and the tests pass one built on iconv, so they run without the Windows
 * conversion. Expected GBK text is made by Gbk from UTF-8 literals.
 */
#include "common/codec_core.h"

#include <gtest/gtest.h>

#include "gbk_iconv.h"

namespace quavio {
namespace {

using test::Gbk;
using test::UnitsToGbkIconv;

std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(PercentEncode, KeepsOnlyLettersDigitsDashAndDotWhenAsked) {
    struct Case {
        std::string in;
        bool keep;
        const char* out;
    } cases[] = {
        {"a b/c", true, "a%20b%2Fc"},
        {"A-z.9_~", true, "A-z.9%5F%7E"},
        {"A", false, "%41"},
        {"", true, ""},
        {std::string("\xE4\xBD\xA0", 3), true, "%E4%BD%A0"},
        {std::string("\x01\x00", 2), true, "%01%00"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.in, c.keep), c.out) << c.in;
}

TEST(UrlUnescape, DecodesEscapesAndKeepsTheRest) {
    // Malformed escapes stay as they are, and an escaped NUL disappears: x%00y gives xy.
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"a%41b", "aAb"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz%u12", "%zz%u12"},
        {"%u4f60%u597D", Gbk(u8"你好")},
        {"x%00y", "xy"},
        {"%u00e9", Gbk(u8"é")},
        {Gbk(u8"表%20格"), Gbk(u8"表 格")},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlUnescapeWith(c.in, UnitsToGbkIconv), c.out) << c.in;
}

TEST(JsUnescape, ReadsBackslashUAsPercentU) {
    // An incomplete escape still has its backslash turned into a percent sign, and plain percent
    // escapes are decoded in the same pass. A carriage return is dropped at the very start but
    // kept inside the text.
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"\\u4f60\\u597d", Gbk(u8"你好")},
        {"it's\r\nfine", "it's\r\nfine"},
        {"\rabc", "abc"},
        {"a\\nb", "a\\nb"},
        {"\\u12", "%u12"},
        // 0x815C is one character whose trail byte is a backslash.
        {"\x81\x5Cu0041", "\x81\x5Cu0041"},
        {"%41\\u0042", "AB"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsUnescapeWith(c.in, UnitsToGbkIconv), c.out) << c.in;
}

TEST(HexToInt, ReadsDigitsOfEitherCase) {
    EXPECT_EQ(HexToInt("ff"), 255);
    EXPECT_EQ(HexToInt("FF"), 255);
    EXPECT_EQ(HexToInt(""), 0);
    // Reading stops at the first character that is not a hex digit.
    EXPECT_EQ(HexToInt("1g2"), 1);
    EXPECT_EQ(HexToInt("7FFFFFFFFFFFFFFF"), INT64_MAX);
    // All 64 bits set read as -1 in two's complement.
    EXPECT_EQ(HexToInt("FFFFFFFFFFFFFFFF"), -1);
}

TEST(Base64Decode, FollowsTheStandardAlphabetAndPadding) {
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TQ", "M"},
        {"TWE", "Ma"},
        {"T", ""},
        {"=", ""},
        {"TW Fu\r\nTWFu", "ManMan"},
        {"TWFu\nTWE=", "ManMa"},
        {"+/+/", "\xFB\xFF\xBF"},
    };
    for (const auto& c : cases) EXPECT_EQ(Str(Base64Decode(c.in)), c.out) << c.in;
}

TEST(Base64Decode, StripsTrailingZerosOnlyWhenAsked) {
    // TQAA decodes to the letter M and two zero bytes, which the next line strips.
    EXPECT_EQ(Base64Decode("TQAA").size(), 3u);
    EXPECT_EQ(Str(Base64Decode("TQAA", true)), "M");
    EXPECT_TRUE(StripTrailingZeros(Bytes{0, 0}).empty());
}

// Lives at namespace scope so that the callback can count without capturing anything.
int pumps = 0;
TEST(Base64Decode, PumpsNowAndThenOnLongInput) {
    std::string big;
    for (int i = 0; i < 100000; ++i) big += "TWFu";
    pumps = 0;
    Bytes out = Base64Decode(big, false, [] { ++pumps; });
    EXPECT_EQ(out.size(), 300000u);
    // The input is 400000 characters long, so the bounds allow one call per 400 to 36000
    // characters on average.
    EXPECT_GT(pumps, 10);
    EXPECT_LT(pumps, 1000);
}

}  // namespace
}  // namespace quavio
