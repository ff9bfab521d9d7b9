/*
 * Pins the exact bytes that the text conversions, URL and script escapes and MD5 helpers return,
 * edge cases included. Plain Chinese literals here must compile to GBK bytes, since they are
 * passed as ANSI text and compared with GBK results; UTF-8 text is spelled in hex escapes instead.
 * With another execution character set these checks would fail though the codecs were unchanged.
 */
#include "common/codecs.h"
#include "common/md5.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

// Prints bytes in memory order, high nibble first, so the UTF-16LE unit 0x4F60 reads "604f".
std::string Hex(const Bytes& b) {
    static const char k[] = "0123456789abcdef";
    std::string out;
    for (uint8_t c : b) {
        out.push_back(k[c >> 4]);
        out.push_back(k[c & 15]);
    }
    return out;
}

Bytes B(std::initializer_list<uint8_t> v) { return Bytes(v); }

TEST(CodePages, WideForms) {
    // The result carries a two-byte terminator unless the second argument is true; empty input
    // gives no bytes at all, whereas MultiByteToWide still gives the terminator.
    EXPECT_EQ(Hex(AnsiToUtf16("ab")), "610062000000");
    EXPECT_EQ(Hex(AnsiToUtf16("ab", true)), "61006200");
    EXPECT_TRUE(AnsiToUtf16("").empty());
    EXPECT_EQ(Hex(AnsiToUtf16("你")), "604f0000");
    EXPECT_EQ(Hex(MultiByteToWide("\xE4\xBD\xA0")), "604f0000");
    EXPECT_EQ(Hex(MultiByteToWide("")), "0000");
    EXPECT_EQ(Hex(MultiByteToWide("你", 936)), "604f0000");
    EXPECT_EQ(WideToMultiByte(B({0x60, 0x4f, 0, 0}), 936), "你");
    EXPECT_EQ(WideToMultiByte(B({0x60, 0x4f, 0, 0}), kCodePageUtf8), "\xE4\xBD\xA0");
    // Conversion ends at the first zero unit, so the 0x41 after it is lost; in the next check an
    // odd last byte is dropped.
    EXPECT_EQ(Utf16ToAnsi(B({0x60, 0x4f, 0x7d, 0x59, 0, 0, 0x41, 0})), "你好");
    EXPECT_EQ(Utf16ToAnsi(B({0x41, 0, 0x42})), "A");
    EXPECT_EQ(Utf16ToAnsi(B({0x01, 0x0e})), "?");  // Thai: a character GBK lacks
    EXPECT_EQ(Utf16ToAnsi(Bytes()), "");
}

TEST(CodePages, Utf8AndGbk) {
    EXPECT_EQ(GbkToUtf8("你好 ab"), "\xE4\xBD\xA0\xE5\xA5\xBD ab");
    EXPECT_EQ(GbkToUtf8(""), "");
    EXPECT_EQ(Utf8ToGbk("\xE4\xBD\xA0\xE5\xA5\xBD ab"), "你好 ab");
    EXPECT_EQ(Utf8ToGbk(""), "");
    // Text ends at an embedded NUL even though the string's length is 5.
    EXPECT_EQ(Utf8ToGbk(std::string("ab\0cd", 5)), "ab");
    // Invalid UTF-8 gives some text, never a crash or an overrun.
    std::string bad = "\xFF\xFE\xC3(\xE4\xBD";
    std::string out = Utf8ToGbk(bad);
    EXPECT_LT(out.size(), 4 * bad.size());
    EXPECT_EQ(Utf8ToGbk(GbkToUtf8("乗乚表")), "乗乚表");
}

TEST(UrlCodecs, EncodeAndUnescape) {
    EXPECT_EQ(UrlEncode("a b/c", true, true), "a%20b%2Fc");
    EXPECT_EQ(UrlEncode("你", true, true), "%E4%BD%A0");
    // The third argument picks the bytes to escape: true gives UTF-8, false gives GBK.
    EXPECT_EQ(UrlEncode("你", true, false), "%C4%E3");
    // Without the second argument even plain letters are escaped.
    EXPECT_EQ(UrlEncode("A"), "%41");
    EXPECT_EQ(UrlEncode("", true, true), "");
    EXPECT_EQ(UrlUnescape("a%41b"), "aAb");
    EXPECT_EQ(UrlUnescape("%u4f60%u597d!"), "你好!");
    // A percent sign with no hex digits after it stays as it is.
    EXPECT_EQ(UrlUnescape("50%"), "50%");
    EXPECT_EQ(JsUnescape("\\u4f60\\u597d"), "你好");
    EXPECT_EQ(JsUnescape("it's\r\n%u4F60"), "it's\r\n你");
    EXPECT_EQ(JsUnescape("乗u0041"), "乗u0041");  // trail byte 0x5C, not a backslash
    EXPECT_EQ(JsUnescape(""), "");
}

TEST(TextPointers, CopyAndAddress) {
    std::string t = "歌词";
    // The number is the address of t's own buffer, not of a copy, so it holds only while t lives
    // unchanged.
    const char* p = reinterpret_cast<const char*>(static_cast<intptr_t>(PtrOfText(t)));
    EXPECT_EQ(p, t.c_str());
    EXPECT_EQ(TextFromPtr(p), "歌词");
    EXPECT_EQ(TextFromPtr(nullptr), "");
}

TEST(Md5, HexOfTextWithItsOptions) {
    struct Case {
        const char* text;
        bool utf8, upper, middle;
        const char* hex;
    } cases[] = {
        {"", false, false, false, "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", false, false, false, "900150983cd24fb0d6963f7d28e17f72"},
        {"abc", true, false, false, "900150983cd24fb0d6963f7d28e17f72"},
        {"abc", false, true, false, "900150983CD24FB0D6963F7D28E17F72"},
        {"abc", false, false, true, "3cd24fb0d6963f7d"},
        {"你好", false, false, false, "b94ae3c6d892b29cf48d9bea819b27b9"},
        {"你好", true, false, false, "7eca689f0d3389d9dea66ae112e5cfd7"},
    };
    // The middle option keeps 16 of the 32 digits, skipping the first 8 and last 8.
    for (const auto& c : cases) EXPECT_EQ(Md5HexOfText(c.text, c.utf8, c.upper, c.middle), c.hex) << c.text;
    // Two zero bytes are hashed by length; stopping at a NUL would give the empty text's
    // d41d8cd9... digest.
    EXPECT_EQ(DigestHex(Bytes{0, 0}), "c4103f122d27677c9db144cae1394a66");
    EXPECT_EQ(CryptHash(Bytes(), 0x1234, 16), "");  // an unknown algorithm fails quietly
}

}  // namespace
}  // namespace quavio
