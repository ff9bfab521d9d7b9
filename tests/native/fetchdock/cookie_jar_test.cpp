#include "modules/fetchdock/core/cookie_jar.h"

#include <gtest/gtest.h>

namespace quavio::fetchdock {
namespace {

TEST(CookieJar, MergesPerHostReplacesAndDeletes) {
    CookieJar jar;
    jar.Merge("a.example", "HTTP/1.1 200 OK\r\nSet-Cookie: sid=1; Path=/\r\nset-cookie:lang=zh\r\n"
                           "Content-Type: text/html\r\n\r\n");
    EXPECT_EQ(jar.Cookies("a.example"), "sid=1; lang=zh");
    EXPECT_EQ(jar.Cookies("A.Example"), "sid=1; lang=zh");
    EXPECT_EQ(jar.Cookies("b.example"), "");

    jar.Merge("a.example", "HTTP/1.1 302 Found\r\nSET-COOKIE: sid=2\r\nSet-Cookie: lang=deleted; expires=x\r\n");
    EXPECT_EQ(jar.Cookies("a.example"), "sid=2");
    jar.Merge("b.example", "HTTP/1.1 200 OK\r\nSet-Cookie: other=9\r\n");
    EXPECT_EQ(jar.Cookies("a.example"), "sid=2");
    EXPECT_EQ(jar.Cookies("b.example"), "other=9");
}

TEST(CookieJar, KeepsValuesWithEqualsSignsAndSkipsJunk) {
    CookieJar jar;
    jar.Merge("h", "HTTP/1.1 200 OK\r\n"
                   "Set-Cookie: token=YWJj==; HttpOnly\r\n"
                   "Set-Cookie: novalue\r\n"
                   "Set-Cookie: =anonymous\r\n"
                   "Set-Cookie:\r\n"
                   "Set-Cookie: bad=a\x01" "b\r\n"
                   "X-Set-Cookie: fake=1\r\n"
                   "Set-Cookie: last=end");
    EXPECT_EQ(jar.Cookies("h"), "token=YWJj==; last=end");
}

TEST(CookieJar, DeletingAnUnknownCookieAddsNothing) {
    CookieJar jar;
    jar.Merge("h", "HTTP/1.1 200 OK\r\nSet-Cookie: gone=deleted\r\n");
    EXPECT_EQ(jar.Cookies("h"), "");
}

}  // namespace
}  // namespace quavio::fetchdock
