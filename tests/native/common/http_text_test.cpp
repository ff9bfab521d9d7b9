/*
 * Checks the text side of HTTP: splitting header lines, merging cookies, building request header
 * blocks, reading response headers and the charset of a page, and resolving redirects. The
 * functions take and return strings, so no connection is needed. Header names are matched without
 * regard to case, and most missing or malformed input is expected to give an empty string.
 */
#include "common/http_text.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

TEST(HeaderLine, SplitsAtTheFirstColon) {
    EXPECT_EQ(HeaderName(" Host : a:b "), "Host");
    EXPECT_EQ(HeaderValue(" Host : a:b "), "a:b");
    EXPECT_EQ(HeaderName("NoColon"), "NoColon");
    EXPECT_EQ(HeaderValue("NoColon"), "");
    EXPECT_EQ(HeaderValue(""), "");
}

TEST(TextBetween, FindsTheFirstPairFromTheStart) {
    // The marker #引号 stands for a double quote in both delimiters, which spares the caller from
    // escaping it.
    EXPECT_EQ(TextBetween("x=\"5\"", "x=#引号", "#引号"), "5");
    EXPECT_EQ(TextBetween("x=\"5", "x=#引号", "#引号"), "");
    EXPECT_EQ(TextBetween("abc", "z", "c"), "");
    // The start position lies past the first opening bracket, so the second pair is found.
    EXPECT_EQ(TextBetween("[a][b]", "[", "]", 2), "b");
    EXPECT_EQ(TextBetween("KEY=v;", "key=", ";"), "");
    EXPECT_EQ(TextBetween("KEY=v;", "key=", ";", 1, true), "v");
    EXPECT_EQ(TextBetween("ab", "a", "b", 99), "");
    EXPECT_EQ(TextBetween("", "", ""), "");
}

TEST(MergeCookies, NewReplaceOldAndDeletedRemoves) {
    // Old cookies keep their order and take the new value in place, and a value of deleted removes
    // the cookie. Duplicates collapse: among new cookies of one name the last wins, so b=2; b=3
    // leaves b=3.
    struct Case {
        const char* old_cookies;
        const char* new_cookies;
        const char* out;
    } cases[] = {
        {"a=1; b=2", "b=3; c=deleted", "a=1; b=3"},
        {"a=1; b=2", "a=deleted", "b=2"},
        {"", "x=1", "x=1"},
        {"x=1", "", "x=1"},
        {" a=1 ;; a=1 ", "", "a=1"},
        {"a=1", "b=2; b=3", "a=1; b=3"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string cookies = c.old_cookies;
        EXPECT_EQ(MergeCookies(cookies, c.new_cookies), c.out) << c.old_cookies << " + " << c.new_cookies;
        // The first argument is updated in place as well as returned, so both results are checked.
        EXPECT_EQ(cookies, c.out);
    }
}

TEST(CookieLists, FindByNameAndDropDuplicates) {
    std::vector<std::string> list = {"a=1", " b =2"};
    // Only the trimmed name counts here, not the value, and the result is the index in the list or
    // -1. TextArrayHas below compares the whole text.
    EXPECT_EQ(CookieListHas(list, "b=9"), 1);
    EXPECT_EQ(CookieListHas(list, "c=1"), -1);
    EXPECT_TRUE(TextArrayHas(list, "a=1"));
    EXPECT_FALSE(TextArrayHas(list, "a=2"));
    // Empty pieces are dropped, and each piece kept is followed by the separator, the last one
    // included.
    EXPECT_EQ(JoinUnique("a|b|a||b|", "|"), "a|b|");
}

TEST(ComHeaderBlock, DefaultsOnlyWhereTheCallerGaveNone) {
    EXPECT_EQ(ComHeaderBlock("", "http://h/p", false),
              "Accept: */*\r\nReferer: http://h/p\r\nAccept-Language: zh-cn\r\n"
              "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    // The caller's accept and REFERER lines suppress the defaults despite their case, and the
    // final true adds the form content type. This block ends without a line break, unlike that of
    // ApiHeaderBlock.
    std::string post = ComHeaderBlock("accept: text/plain\r\nREFERER: r", "u", true);
    EXPECT_EQ(post, "accept: text/plain\r\nREFERER: r\r\nAccept-Language: zh-cn\r\n"
                    "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\r\n"
                    "Content-Type: application/x-www-form-urlencoded");
    // The caller's line with its line break takes 6 characters, so the first default starts at
    // offset 6.
    EXPECT_EQ(ComHeaderBlock("X: 1", "u", false).find("Accept: */*"), 6u);
}

TEST(ApiHeaderBlock, DefaultsInOrderAndCallerLinesReplaceThem) {
    EXPECT_EQ(ApiHeaderBlock("", ""),
              "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"
              "Accept: text/html, application/xhtml+xml, */*\r\n"
              "Accept-Encoding: gbk, GB2312\r\n"
              "Accept-Language: zh-cn\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n"
              "Cache-Control: no-cache\r\n");
    std::string b = ApiHeaderBlock("user-agent: X\r\nContent-Type:text/json", "a=1");
    EXPECT_EQ(b.find("User-Agent"), std::string::npos);
    EXPECT_EQ(b.find("application/x-www-form-urlencoded"), std::string::npos);
    // The caller's lines come first, 15 + 24 = 39 characters, and the line break missing after the
    // last one is supplied.
    EXPECT_EQ(b.substr(0, 39), "user-agent: X\r\nContent-Type:text/json\r\n");
    EXPECT_NE(b.find("\r\nCookie: a=1\r\n"), std::string::npos);
    EXPECT_EQ(ApiHeaderBlock("Cookie: z=9\r\n", "a=1").find("a=1"), std::string::npos);
    // A blank line would end the headers early, so a caller's trailing line break must not be
    // doubled.
    EXPECT_EQ(ApiHeaderBlock("X: 1\r\n", "").find("\r\n\r\n"), std::string::npos);
}

TEST(ResponseHeaders, CookiesStatusAndLocation) {
    std::string h =
        "HTTP/1.1 302 Found\r\nset-cookie: a=1; Path=/\r\nSET-COOKIE: b=2\r\n"
        "Set-Cookie:   \r\nlocation: /next\r\nContent-Length: 0\r\n\r\n";
    // The third Set-Cookie line holds only spaces and adds nothing, and the attributes after the
    // first semicolon are dropped.
    EXPECT_EQ(SetCookiesOf(h), "a=1; b=2");
    EXPECT_EQ(NormalizeSetCookie("set-COOKIE: x").substr(0, 10), "Set-Cookie");
    EXPECT_EQ(StatusTextOf(h), "302 Found");
    EXPECT_EQ(StatusTextOf("HTTP/1.0 200 OK"), "200 OK");
    EXPECT_EQ(StatusTextOf("junk"), "");
    EXPECT_EQ(StatusTextOf(""), "");
    EXPECT_EQ(LocationOf(h), "/next");
    EXPECT_EQ(LocationOf("HTTP/1.1 200 OK\r\n"), "");
    EXPECT_EQ(SetCookiesOf("\r\n\r\n::;;Set-Cookie:;"), "");
}

TEST(MetaCharset, ReadsTheDeclaredCharset) {
    // A meta tag without a charset does not end the search, as the row with two tags shows. The
    // tag name must be followed by a space: a line break there, or a longer name, gives nothing.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<meta charset=\"utf-8\">", "utf-8"},
        {"<META http-equiv=\"Content-Type\" content=\"text/html; CHARSET=GB2312\">", "GB2312"},
        {"<meta charset=utf-8>", "utf-8"},
        {"<meta charset='big5'/>", "big5"},
        {"<meta\ncharset=utf-8>", ""},
        {"<meta name=x><meta charset=\"gbk\">", "gbk"},
        {"<meta charset=\"\">", ""},
        {"<metacharset=x>", ""},
        {"charset=utf-8", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MetaCharset(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace quavio

namespace quavio {
namespace {

TEST(ResolveLocation, EveryFormOfLocation) {
    // A relative location replaces what follows the last slash of the path, and the base's query
    // is dropped: /a/b?q=1 with c gives /a/c. Slashes inside a query are not part of the path, and
    // a scheme inside the location's query does not make it absolute. With an unusable base the
    // location comes back unchanged.
    struct Case {
        const char* base;
        const char* location;
        const char* out;
    } cases[] = {
        {"http://h:81/a/b?q=1", "https://o/x", "https://o/x"},
        {"http://h:81/a/b?q=1", "//o/x", "http://o/x"},
        {"http://h:81/a/b?q=1", "/x?y", "http://h:81/x?y"},
        {"http://h:81/a/b?q=1", "c", "http://h:81/a/c"},
        {"http://h", "c", "http://h/c"},
        {"http://h?q=/z", "/x", "http://h/x"},
        {"http://h/a", "x?u=http://o/", "http://h/x?u=http://o/"},
        {"junk", "x", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveLocation(c.base, c.location), c.out) << c.base << " " << c.location;
}

TEST(UrlHost, HostWithoutPortOrCredentials) {
    // Credentials and port are cut off and the host is lowered, so hosts can be compared as plain
    // text.
    EXPECT_EQ(UrlHost("http://User:pw@Example.COM:8080/x"), "example.com");
    EXPECT_EQ(UrlHost("https://127.0.0.1/"), "127.0.0.1");
    // The colons inside the brackets belong to the IPv6 address; only the one after them starts
    // the port.
    EXPECT_EQ(UrlHost("http://[::1]:80/"), "[::1]");
    // The host ends at the question mark, so an @ in the query does not mark credentials.
    EXPECT_EQ(UrlHost("http://h?x=a@b"), "h");
    EXPECT_EQ(UrlHost("nothing"), "");
    EXPECT_TRUE(IsRedirectStatus(307));
    // 304 means not modified and sends the client nowhere else, although it is in the 3xx range.
    EXPECT_FALSE(IsRedirectStatus(304));
}

}  // namespace
}  // namespace quavio
