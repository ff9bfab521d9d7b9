// Random and hostile input through every platform-free parser: no crash, no
// overrun (the sanitizers watch), and the invariants each one promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/codec_core.h"
#include "common/file_name.h"
#include "common/gbk_scan.h"
#include "common/http_text.h"
#include "common/text_search.h"
#include "gbk_iconv.h"

namespace quavio {
namespace {

std::string RandomText(std::mt19937& rng, size_t max_len) {
    // Biased towards the bytes the parsers care about.
    static const char kSpecial[] = "%u\\\r\n;:=\"<>|/?*. -#xX0fF";
    std::uniform_int_distribution<size_t> len(0, max_len);
    std::uniform_int_distribution<int> kind(0, 3), byte(0, 255), pick(0, sizeof kSpecial - 2);
    std::string s(len(rng), '\0');
    for (auto& c : s) c = static_cast<char>(kind(rng) == 0 ? byte(rng) : kSpecial[pick(rng)]);
    return s;
}

std::string Base64Encode(const Bytes& in) {
    static const char k[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) | (i + 2 < in.size() ? in[i + 2] : 0);
        out += k[v >> 18 & 63];
        out += k[v >> 12 & 63];
        out += i + 1 < in.size() ? k[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? k[v & 63] : '=';
    }
    return out;
}

TEST(Robustness, RandomInputThroughEveryParser) {
    std::mt19937 rng(20261231);
    for (int i = 0; i < 20000; ++i) {
        std::string a = RandomText(rng, 64), b = RandomText(rng, 16);
        PercentEncode(a, i % 2);
        UrlUnescapeWith(a, test::UnitsToGbkIconv);
        JsUnescapeWith(a, test::UnitsToGbkIconv);
        HexToInt(a);
        Base64Decode(a, i % 2);
        TextBetween(a, b, b.substr(0, 1), static_cast<int>(i % 70) - 3, i % 2);
        std::string cookies = a;
        MergeCookies(cookies, b);
        ComHeaderBlock(a, b, i % 2);
        ApiHeaderBlock(a, b);
        SetCookiesOf(a);
        StatusTextOf(a);
        LocationOf(a);
        MetaCharset("<meta" + a);
        ResolveLocation("http://h/" + b, a);
        UrlHost(a);
        TextAfterLast(a, b);
        HeaderName(a);
        HeaderValue(a);

        std::string name = SanitizeFileName(a, 40);
        ASSERT_FALSE(name.empty());
        ASSERT_LE(name.size(), 40u);
        ASSERT_NE(name.back(), '.');
        ASSERT_NE(name.back(), ' ');
        for (const char* bad : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
            ASSERT_EQ(FirstByteOutsideDbcs(name, bad[0]), std::string::npos) << a;
        for (size_t k = 0; k < name.size(); ++k) {
            unsigned char c = static_cast<unsigned char>(name[k]);
            if (IsGbkLead(c)) {
                ASSERT_LT(k + 1, name.size()) << "half a character at the end";
                ++k;
            } else {
                ASSERT_GE(c, 0x20u);
            }
        }
    }
}

TEST(Robustness, Base64RoundTripsRandomBytes) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t n = 0; n < 300; ++n) {
        Bytes in(n);
        for (auto& c : in) c = static_cast<uint8_t>(byte(rng));
        std::string text = Base64Encode(in);
        ASSERT_EQ(Base64Decode(text), in) << n;
        // Line breaks every 76 characters, as mail and some servers send it.
        std::string wrapped;
        for (size_t k = 0; k < text.size(); k += 76) wrapped += text.substr(k, 76) + "\r\n";
        ASSERT_EQ(Base64Decode(wrapped), in) << n;
    }
}

TEST(Robustness, PercentEncodingRoundTrips) {
    std::mt19937 rng(11);
    for (int i = 0; i < 2000; ++i) {
        std::string a = RandomText(rng, 40);
        // Bytes below 0x80 come back exactly through %XX.
        for (auto& c : a) c = static_cast<char>(c & 0x7F);
        a.erase(std::remove(a.begin(), a.end(), '\0'), a.end());
        ASSERT_EQ(UrlUnescapeWith(PercentEncode(a, i % 2), test::UnitsToGbkIconv), a);
    }
}

}  // namespace
}  // namespace quavio
