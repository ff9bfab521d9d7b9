// The module's WinHTTP client on its own: text bodies and their charsets,
// header lines, the proxy session and the system cookie store.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "modules/fetchdock/winhttp_client.h"
#include "tests/fakes/http/fake_http_client.h"

namespace quavio::fetchdock {

// What the system cookie store holds for the address (system_cookie_probe.cpp).
std::string SystemCookie(const std::string& url);

namespace {

class Client : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client_.Init()); }

    std::string Text(const std::string& path) {
        EXPECT_TRUE(client_.Open(fake::Url(path), "get"));
        EXPECT_TRUE(client_.Send());
        return client_.BodyAsText();
    }

    WinHttpSession session_;
    CookieJar jar_;
    WinHttpClient client_{session_, jar_};
};

TEST_F(Client, TextBodiesComeBackAsGbk) {
    EXPECT_EQ(Text("/text-utf8"), "歌曲 text");
    EXPECT_EQ(Text("/text-gbk"), "歌曲 text");
    EXPECT_EQ(Text("/text-meta"), "<meta charset=\"utf-8\">歌");
    EXPECT_EQ(Text("/text-chunked"), "歌曲 chunked");
    // Announced 500 bytes, 100 came.
    EXPECT_EQ(Text("/cut"), "");
    EXPECT_EQ(Text("/missing"), "not here");
}

TEST_F(Client, HeaderLinesAndCookiesGoOut) {
    ASSERT_TRUE(client_.Open(fake::Url("/echo"), "POST"));
    EXPECT_FALSE(client_.AddHeader("Range", ""));
    EXPECT_TRUE(client_.AddHeaderLines("X-One:1\r\nX-Two:2", "c=3; d=4"));
    EXPECT_TRUE(client_.AddHeader("X-One", "replaced"));
    ASSERT_TRUE(client_.Send("a=1&b=2"));
    std::string echoed = client_.BodyAsText();
    EXPECT_EQ(echoed.substr(0, 11), "POST /echo ");
    EXPECT_NE(echoed.find("X-One: replaced\r\n"), std::string::npos) << echoed;
    EXPECT_NE(echoed.find("X-Two: 2\r\n"), std::string::npos) << echoed;
    EXPECT_NE(echoed.find("Cookie: c=3; d=4\r\n"), std::string::npos) << echoed;
    EXPECT_NE(echoed.find("Content-Length: 7\r\n"), std::string::npos) << echoed;
    EXPECT_EQ(echoed.find("Range:"), std::string::npos) << echoed;
    EXPECT_EQ(echoed.substr(echoed.size() - 7), "a=1&b=2");
    EXPECT_EQ(client_.Host(), "127.0.0.1");
}

TEST_F(Client, RequestsThroughANamedProxy) {
    std::string proxy = "127.0.0.1:" + std::to_string(fake::Port());
    ASSERT_TRUE(client_.OpenThroughProxy("http://proxied.invalid/text-utf8", "GET", proxy, "", ""));
    ASSERT_TRUE(client_.Send()) << GetLastError();
    EXPECT_EQ(client_.BodyAsText(), "歌曲 text");
    // The proxy sees the absolute address (with or without the default port).
    EXPECT_EQ(fake::LastRequest("/text-utf8").find("GET http://proxied.invalid"), 0u);
    client_.Close();
    EXPECT_TRUE(client_.NotOpen());
}

TEST_F(Client, SystemCookieStoreGetsTheHostsCookiesWhenAsked) {
    ASSERT_TRUE(client_.Open(fake::Url("/login"), "GET", 0, "", "", true));
    ASSERT_TRUE(client_.Send("", true));
    EXPECT_EQ(client_.RedirectLocation(), "/file");
    EXPECT_EQ(client_.Cookies(), "sid=abc; lang=zh");
    std::string stored = SystemCookie("http://127.0.0.1/");
    EXPECT_NE(stored.find("sid=abc"), std::string::npos) << stored;
    EXPECT_NE(stored.find("lang=zh"), std::string::npos) << stored;
}

TEST_F(Client, UnusableAddressesDoNotOpen) {
    for (const char* url : {"", "ftp://127.0.0.1/x", "not a url", "http://", "C:\\a.mp3"})
        EXPECT_FALSE(client_.Open(url, "GET")) << url;
    EXPECT_TRUE(client_.NotOpen());
    EXPECT_FALSE(client_.Send());
    EXPECT_EQ(client_.BodyAsText(), "");
}

}  // namespace
}  // namespace quavio::fetchdock
