#include "common/http_api.h"

#include <gtest/gtest.h>

#include "common/http_text.h"
#include "http_test_util.h"

namespace quavio {
namespace {

using fake::LastRequest;
using fake::Url;
using test::Has;

TEST(HttpRequestApi, DefaultHeadersOnTheWireForEachMethod) {
    struct Case {
        int method;
        const char* verb;
        const char* body;
    } cases[] = {
        {kHttpGet, "GET", ""}, {kHttpPost, "POST", "a=1&b=你好"}, {kHttpHead, "HEAD", ""},
        {kHttpPut, "PUT", "x"}, {7, "GET", ""},
    };
    for (const auto& c : cases) {
        HttpApiOptions o;
        o.method = c.method;
        o.body = c.body;
        HttpApiReply r;
        HttpRequestApi(Url("/echo?q=1"), o, &r);
        EXPECT_EQ(r.status, "200 OK") << c.verb;
        std::string wire = LastRequest("/echo");
        EXPECT_EQ(wire.substr(0, wire.find("\r\n")), std::string(c.verb) + " /echo?q=1 HTTP/1.1");
        for (const char* line : {
                 "\r\nUser-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n",
                 "\r\nAccept: text/html, application/xhtml+xml, */*\r\n", "\r\nAccept-Encoding: gbk, GB2312\r\n",
                 "\r\nAccept-Language: zh-cn\r\n", "\r\nContent-Type: application/x-www-form-urlencoded\r\n",
                 "\r\nCache-Control: no-cache\r\n"})
            EXPECT_TRUE(Has(wire, line)) << c.verb << " lacks " << line;
        EXPECT_FALSE(ContainsNoCase(wire, "\r\nCookie:")) << c.verb;
        EXPECT_EQ(wire.substr(wire.find("\r\n\r\n") + 4), c.body) << c.verb;
    }
}

TEST(HttpRequestApi, CallerHeadersReplaceDefaults) {
    HttpApiOptions o;
    o.extra_headers = "user-agent: Quavio-Test\r\nAccept: text/plain\r\nX-Extra: 一";
    HttpRequestApi(Url("/echo"), o);
    std::string wire = LastRequest("/echo");
    EXPECT_TRUE(ContainsNoCase(wire, "\r\nUser-Agent: Quavio-Test\r\n"));
    EXPECT_FALSE(Has(wire, "Trident"));
    EXPECT_TRUE(Has(wire, "\r\nAccept: text/plain\r\n"));
    EXPECT_FALSE(Has(wire, "xhtml"));
    EXPECT_TRUE(Has(wire, "\r\nX-Extra: "));
    EXPECT_TRUE(Has(wire, "\r\nAccept-Language: zh-cn\r\n"));
}

TEST(HttpRequestApi, CookiesInOutAndMerged) {
    std::string cookies = "x=0; b=9";
    HttpApiOptions o;
    o.cookies = &cookies;
    HttpApiReply r;
    EXPECT_EQ(HttpRequestApi(Url("/cookies"), o, &r), "ok");
    EXPECT_TRUE(Has(LastRequest("/cookies"), "\r\nCookie: x=0; b=9\r\n"));
    EXPECT_EQ(r.new_cookies, "a=1; b=2; c=deleted");
    EXPECT_EQ(cookies, "x=0; a=1; b=2");
    EXPECT_TRUE(Has(r.headers, "\r\nSet-Cookie: b=2"));

    // Without the cookie argument nothing is sent and nothing merged.
    HttpApiReply r2;
    HttpRequestApi(Url("/cookies"), {}, &r2);
    EXPECT_FALSE(ContainsNoCase(LastRequest("/cookies"), "\r\nCookie:"));
    EXPECT_EQ(r2.new_cookies, "a=1; b=2; c=deleted");
}

TEST(HttpRequestApi, RedirectsFollowedOrReported) {
    HttpApiReply r;
    std::string body = HttpRequestApi(Url("/redirect"), {}, &r);
    EXPECT_EQ(r.status, "200 OK");
    EXPECT_EQ(body.substr(0, 20), "GET /echo HTTP/1.1\r\n");
    EXPECT_EQ(r.location, "");
    EXPECT_EQ(r.new_cookies, "hop=1");

    HttpApiOptions o;
    o.no_redirect = true;
    EXPECT_EQ(HttpRequestApi(Url("/redirect"), o, &r), "moved");
    EXPECT_EQ(r.status, "302 Found");
    EXPECT_EQ(r.location, "/echo");
}

TEST(HttpRequestApi, PostAfterARedirect) {
    HttpApiOptions o;
    o.method = kHttpPost;
    o.body = "k=v";
    HttpApiReply r;
    std::string body = HttpRequestApi(Url("/redirect"), o, &r);
    EXPECT_EQ(r.status, "200 OK");
    EXPECT_EQ(body.substr(0, 20), "GET /echo HTTP/1.1\r\n");
    body = HttpRequestApi(Url("/redirect307"), o, &r);
    EXPECT_EQ(r.status, "200 OK");
    EXPECT_EQ(body.substr(0, 21), "POST /echo HTTP/1.1\r\n");
    EXPECT_EQ(body.substr(body.size() - 3), "k=v");
}

TEST(HttpRequestApi, CallerCookiesStayWithTheirHost) {
    std::string port = std::to_string(fake::Port());
    ASSERT_TRUE(fake::AddRoutes("[{\"path\":\"/redirect-away\",\"redirect\":\"http://localhost:" + port + "/echo\"}]"));
    std::string cookies = "secret=1";
    HttpApiOptions o;
    o.cookies = &cookies;
    HttpApiReply r;
    std::string body = HttpRequestApi(Url("/redirect-away"), o, &r);
    EXPECT_EQ(r.status, "200 OK");
    EXPECT_TRUE(Has(LastRequest("/redirect-away"), "\r\nCookie: secret=1\r\n"));
    EXPECT_TRUE(ContainsNoCase(body, "\r\nHost: localhost:" + port + "\r\n"));
    EXPECT_FALSE(Has(body, "secret"));
}

TEST(HttpRequestApi, ErrorStatusesKeepTheirBody) {
    HttpApiReply r;
    EXPECT_EQ(HttpRequestApi(Url("/missing"), {}, &r), "no such page");
    EXPECT_EQ(r.status, "404 Not Found");
    EXPECT_EQ(r.headers.substr(0, 22), "HTTP/1.1 404 Not Found");
}

TEST(HttpRequestApi, BodiesAsBytesAndAsText) {
    HttpApiOptions o;
    o.keep_body_bytes = true;
    HttpApiReply r;
    EXPECT_EQ(HttpRequestApi(Url("/bytes"), o, &r), "");  // text ends at the first NUL
    EXPECT_EQ(r.body, (Bytes{0x00, 0x01, 0xFF, 0x00, 0x41}));
    EXPECT_EQ(HttpRequestApi(Url("/chunked"), o, &r), "chunked 你好 body");
    EXPECT_EQ(r.body.size(), strlen("chunked 你好 body"));
}

TEST(HttpRequestApi, CharsetOfTheMetaTag) {
    struct Case {
        const char* path;
        std::string out;
    } cases[] = {
        {"/utf8", "<html><head><meta charset=\"utf-8\"></head><body>你好</body></html>"},
        {"/gbk", "<html><meta charset=\"gbk\">你好</html>"},
        {"/utf8-nometa", "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"/unknown-charset", "<meta charset=\"x-no-such\">abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpRequestApi(Url(c.path)), c.out) << c.path;
    std::string bad = HttpRequestApi(Url("/utf8-bad"));
    EXPECT_EQ(bad.substr(0, 20), "<meta charset=utf-8>");
    EXPECT_EQ(bad.back(), 'A');
}

TEST(HttpRequestApi, CredentialsAndProxyArguments) {
    HttpApiOptions o;
    HttpApiReply r;
    HttpRequestApi(Url("/auth"), o, &r);
    EXPECT_EQ(r.status.substr(0, 3), "401");
    o.server_user = "user";
    o.server_password = "pw";
    EXPECT_EQ(HttpRequestApi(Url("/auth"), o, &r), "welcome");
    EXPECT_EQ(r.status, "200 OK");

    // The fake server stands in for the proxy: it sees the absolute address.
    HttpApiOptions p;
    p.proxy = "127.0.0.1:" + std::to_string(fake::Port());
    p.proxy_user = "pu";
    p.proxy_password = "pp";
    std::string body = HttpRequestApi("http://quavio.invalid/echo", p, &r);
    EXPECT_EQ(r.status, "200 OK");
    std::string line = body.substr(0, body.find("\r\n"));
    EXPECT_EQ(line.substr(0, 25), "GET http://quavio.invalid");
    EXPECT_EQ(line.substr(line.size() - 14), "/echo HTTP/1.1");
}

TEST(HttpRequestApi, NumberedFailureTexts) {
    struct Case {
        std::string url;
        const char* status;
    } cases[] = {
        {"", kHttpErrBadUrl},
        {"not a url", kHttpErrBadUrl},
        {"http://", kHttpErrBadUrl},
        {"http://127.0.0.1:" + std::to_string(fake::ClosedPort()) + "/", kHttpErrSend},
        {Url("/close"), kHttpErrNoResponse},
        {Url("/reset"), kHttpErrNoResponse},
        {Url("/garbage"), kHttpErrNoResponse},
    };
    for (const auto& c : cases) {
        HttpApiReply r;
        EXPECT_EQ(HttpRequestApi(c.url, {}, &r), "") << c.url;
        EXPECT_EQ(r.status, c.status) << c.url;
    }
}

TEST(HttpRequestApi, ABodyCutShortKeepsWhatCame) {
    HttpApiReply r;
    std::string body = HttpRequestApi(Url("/cut"), {}, &r);
    EXPECT_EQ(r.status, kHttpErrRead);
    EXPECT_EQ(body, std::string(1000, 'x'));
}

TEST(HttpRequestApi, MalformedHeaderBlocksAreSurvived) {
    HttpApiReply r;
    // How much of such a block counts as headers is the platform's business;
    // the call must only come back with what it understood.
    HttpRequestApi(Url("/bad-headers"), {}, &r);
    EXPECT_EQ(r.new_cookies, "");
}

TEST(HttpRequestApi, AServerThatNeverAnswersTimesOut) {
    HttpApiOptions o;
    o.timeout = 2;
    HttpApiReply r;
    std::string body;
    DWORD ms = test::Elapsed([&] { body = HttpRequestApi(Url("/hang"), o, &r); });
    EXPECT_LT(ms, 3000u);
    EXPECT_EQ(body, "");
    EXPECT_EQ(r.status, kHttpErrNoResponse);
}

// Whatever the server does, a request ends within its time-out (plus a
// little for the platform to notice).
TEST(HttpRequestApi, EveryWaitEndsWithinTheTimeOut) {
    struct Case {
        const char* path;
        const char* status;
    } cases[] = {
        {"/hang", kHttpErrNoResponse},          // accepts, reads, stays silent
        {"/dribble-head", kHttpErrNoResponse},  // a byte every half second, head included
        {"/dribble-body", kHttpErrRead},        // the head at once, then the body byte by byte
        {"/reset", kHttpErrNoResponse},
    };
    for (const auto& c : cases) {
        HttpApiOptions o;
        o.timeout = 2;
        HttpApiReply r;
        std::string body;
        DWORD ms = test::Elapsed([&] { body = HttpRequestApi(Url(c.path), o, &r); });
        EXPECT_LT(ms, 3000u) << c.path;
        EXPECT_EQ(body, "") << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
    }
}

TEST(HttpRequestApi, TextRepliesAreCapped) {
    HttpApiReply r;
    EXPECT_EQ(HttpRequestApi(Url("/at-cap"), {}, &r).size(), kMaxTextReply);
    EXPECT_EQ(r.status, "200 OK");
    HttpApiOptions keep;
    keep.keep_body_bytes = true;
    EXPECT_EQ(HttpRequestApi(Url("/over-cap"), keep, &r), "");
    EXPECT_EQ(r.status, kHttpErrRead);
    EXPECT_TRUE(r.body.empty());
}

TEST(HttpRequestApi, ALargeBodyCostsAboutItsOwnSize) {
    const size_t size = 50u << 20;
    SIZE_T before = test::PrivateBytes(false);
    HttpApiOptions o;
    o.max_reply = 64u << 20;
    std::string body = HttpRequestApi(Url("/big"), o);
    SIZE_T peak = test::PrivateBytes(true);
    ASSERT_EQ(body.size(), size);
    EXPECT_EQ(body.find_first_not_of('q'), std::string::npos);
    EXPECT_LT(peak - before, size * 3 / 2) << "peak growth " << (peak - before);
}

}  // namespace
}  // namespace quavio
