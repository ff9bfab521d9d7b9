#include "common/http_request.h"

#include <gtest/gtest.h>

#include "common/com_dispatch.h"
#include "common/http_text.h"
#include "common/threads.h"
#include "http_test_util.h"

namespace quavio {
namespace {

using fake::LastRequest;
using fake::Url;
using test::Has;
using test::Text;

TEST(HttpRequest, DefaultHeadersOnTheWireForEachMethod) {
    struct Case {
        int method;
        const char* verb;
        const char* body;
    } cases[] = {{kHttpGet, "GET", ""}, {kHttpPost, "POST", "a=1"}, {kHttpHead, "HEAD", ""}, {9, "GET", ""}};
    for (const auto& c : cases) {
        HttpRequestOptions o;
        o.method = c.method;
        o.body = c.body;
        HttpRequestReply r;
        HttpRequest(Url("/echo"), o, &r);
        EXPECT_EQ(r.status, 200) << c.verb;
        std::string wire = LastRequest("/echo");
        EXPECT_EQ(wire.substr(0, wire.find("\r\n")), std::string(c.verb) + " /echo HTTP/1.1");
        for (std::string line : {std::string("\r\nAccept: */*\r\n"), "\r\nReferer: " + Url("/echo") + "\r\n",
                                 std::string("\r\nAccept-Language: zh-cn\r\n"),
                                 std::string("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\r\n")})
            EXPECT_TRUE(ContainsNoCase(wire, line)) << c.verb << " lacks " << line;
        EXPECT_EQ(ContainsNoCase(wire, "\r\nContent-Type: application/x-www-form-urlencoded"),
                  c.method == kHttpPost)
            << c.verb;
        EXPECT_EQ(wire.substr(wire.find("\r\n\r\n") + 4), c.body) << c.verb;
    }
}

TEST(HttpRequest, CallerHeadersReplaceDefaults) {
    HttpRequestOptions o;
    o.extra_headers = "accept: text/plain\r\nReferer: http://quavio.invalid/\r\nX-Extra: 1";
    HttpRequest(Url("/echo"), o);
    std::string wire = LastRequest("/echo");
    EXPECT_TRUE(ContainsNoCase(wire, "\r\nAccept: text/plain\r\n"));
    EXPECT_FALSE(Has(wire, "*/*"));
    EXPECT_TRUE(ContainsNoCase(wire, "\r\nReferer: http://quavio.invalid/\r\n"));
    EXPECT_TRUE(ContainsNoCase(wire, "\r\nX-Extra: 1\r\n"));
}

TEST(HttpRequest, CookiesInOutAndMerged) {
    std::string cookies = "x=0; b=9";
    HttpRequestOptions o;
    o.cookies = &cookies;
    HttpRequestReply r;
    EXPECT_EQ(Text(HttpRequest(Url("/cookies"), o, &r)), "ok");
    EXPECT_TRUE(ContainsNoCase(LastRequest("/cookies"), "\r\nCookie: x=0; b=9\r\n"));
    EXPECT_EQ(r.new_cookies, "a=1; b=2; c=deleted");
    EXPECT_EQ(cookies, "x=0; a=1; b=2");
    EXPECT_TRUE(Has(r.headers, "Set-Cookie: b=2"));
    EXPECT_FALSE(Has(r.headers, "set-cookie"));
}

TEST(HttpRequest, NoRedirectGivesTheRedirect) {
    HttpRequestReply r;
    std::string body = Text(HttpRequest(Url("/redirect"), {}, &r));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(body.substr(0, 20), "GET /echo HTTP/1.1\r\n");
    HttpRequestOptions o;
    o.no_redirect = true;
    EXPECT_EQ(Text(HttpRequest(Url("/redirect"), o, &r)), "moved");
    EXPECT_EQ(r.status, 302);
    EXPECT_TRUE(ContainsNoCase(r.headers, "Location: /echo"));
}

TEST(HttpRequest, PostAfterARedirect) {
    HttpRequestOptions o;
    o.method = kHttpPost;
    o.body = "k=v";
    HttpRequestReply r;
    std::string body = Text(HttpRequest(Url("/redirect"), o, &r));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(body.substr(0, 20), "GET /echo HTTP/1.1\r\n");
    body = Text(HttpRequest(Url("/redirect307"), o, &r));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(body.substr(0, 21), "POST /echo HTTP/1.1\r\n");
    EXPECT_EQ(body.substr(body.size() - 3), "k=v");
}

TEST(HttpRequest, CallerCookiesStayWithTheirHost) {
    std::string port = std::to_string(fake::Port());
    ASSERT_TRUE(fake::AddRoutes("[{\"path\":\"/redirect-away\",\"redirect\":\"http://localhost:" + port + "/echo\"}]"));
    std::string cookies = "secret=1";
    HttpRequestOptions o;
    o.cookies = &cookies;
    HttpRequestReply r;
    std::string body = Text(HttpRequest(Url("/redirect-away"), o, &r));
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(ContainsNoCase(LastRequest("/redirect-away"), "\r\nCookie: secret=1\r\n"));
    EXPECT_TRUE(ContainsNoCase(body, "\r\nHost: localhost:" + port + "\r\n"));
    EXPECT_FALSE(Has(body, "secret"));
}

TEST(HttpRequest, BytesBothWays) {
    HttpRequestOptions o;
    o.method = kHttpPost;
    o.byte_body = Bytes{'a', 0, 0xFF, 'b'};
    o.body = "ignored";
    HttpRequest(Url("/echo"), o);
    std::string wire = LastRequest("/echo");
    EXPECT_EQ(wire.substr(wire.find("\r\n\r\n") + 4), std::string("a\0\xFF" "b", 4));
    EXPECT_EQ(HttpRequest(Url("/bytes")), (Bytes{0x00, 0x01, 0xFF, 0x00, 0x41}));
    HttpRequestReply r;
    EXPECT_EQ(Text(HttpRequest(Url("/missing"), {}, &r)), "no such page");
    EXPECT_EQ(r.status, 404);
}

TEST(HttpRequest, ProxyArgumentsAndAnObjectOfTheCaller) {
    HttpRequestOptions o;
    o.proxy = "127.0.0.1:" + std::to_string(fake::Port());
    o.proxy_user = "pu";
    o.proxy_password = "pp";
    HttpRequestReply r;
    EXPECT_EQ(Text(HttpRequest(Url("/bytes"), o, &r)).size(), 5u);
    EXPECT_EQ(r.status, 200);

    ComScope com;
    Dispatch object = Dispatch::Create(L"WinHttp.WinHttpRequest.5.1");
    ASSERT_TRUE(object);
    HttpRequestOptions mine;
    mine.request_object = object.get();
    mine.timeout = -1;  // the object keeps its own time-outs
    EXPECT_EQ(Text(HttpRequest(Url("/slow"), mine, &r)), "late");
    EXPECT_EQ(Text(HttpRequest(Url("/bytes"), mine, &r)).size(), 5u);  // still usable
}

TEST(HttpRequest, WorksOnAWorkerThread) {
    Bytes body;
    HttpRequestReply r;
    ScopedHandle t = StartThread([&] { body = HttpRequest(Url("/bytes"), {}, &r); });
    ASSERT_TRUE(t);
    ASSERT_EQ(WaitForSingleObject(t.get(), 20000), WAIT_OBJECT_0);
    EXPECT_EQ(body.size(), 5u);
    EXPECT_EQ(r.status, 200);
}

TEST(HttpRequest, FailuresGiveEmptyOutputs) {
    std::string urls[] = {"", "not a url", "http://127.0.0.1:" + std::to_string(fake::ClosedPort()) + "/",
                          Url("/close"), Url("/reset"), Url("/garbage")};
    for (const auto& url : urls) {
        std::string cookies = "keep=1";
        HttpRequestOptions o;
        o.cookies = &cookies;
        HttpRequestReply r;
        r.status = 55;
        EXPECT_TRUE(HttpRequest(url, o, &r).empty()) << url;
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_EQ(r.headers, "") << url;
        EXPECT_EQ(cookies, "keep=1") << url;
    }
}

TEST(HttpRequest, MalformedHeaderBlocksAreSurvived) {
    HttpRequestReply r;
    // How much of such a block counts as headers is the platform's business;
    // the call must only come back with what it understood.
    HttpRequest(Url("/bad-headers"), {}, &r);
    EXPECT_EQ(r.new_cookies, "");
    HttpRequest(Url("/garbage"), {}, &r);
}

TEST(HttpRequest, AServerThatNeverAnswersTimesOut) {
    HttpRequestOptions o;
    o.timeout = 2;
    Bytes body;
    DWORD ms = test::Elapsed([&] { body = HttpRequest(Url("/hang"), o); });
    EXPECT_LT(ms, 3000u);
    EXPECT_TRUE(body.empty());
}

// Whatever the server does, a request ends within its time-out (plus a
// little for the platform to notice), on the caller's thread or a worker's.
TEST(HttpRequest, EveryWaitEndsWithinTheTimeOut) {
    for (const char* path : {"/hang", "/dribble-head", "/dribble-body", "/reset"}) {
        HttpRequestOptions o;
        o.timeout = 2;
        HttpRequestReply r;
        Bytes body;
        DWORD ms = test::Elapsed([&] { body = HttpRequest(Url(path), o, &r); });
        EXPECT_LT(ms, 3000u) << path;
        EXPECT_TRUE(body.empty()) << path;
        EXPECT_EQ(r.status, 0) << path;
    }
}

TEST(HttpRequest, TextRepliesAreCapped) {
    HttpRequestReply r;
    EXPECT_EQ(HttpRequest(Url("/at-cap"), {}, &r).size(), kMaxTextReply);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(HttpRequest(Url("/over-cap"), {}, &r).empty());
    EXPECT_EQ(r.status, 0);
}

TEST(HttpRequest, ALargeBodyIsBoundedBySmallMultiples) {
    const size_t size = 50u << 20;
    SIZE_T before = test::PrivateBytes(false);
    HttpRequestOptions o;
    o.max_reply = 64u << 20;
    Bytes body = HttpRequest(Url("/big"), o);
    SIZE_T peak = test::PrivateBytes(true);
    ASSERT_EQ(body.size(), size);
    EXPECT_EQ(body[size - 1], 'q');
    EXPECT_LT(peak - before, size * 2) << "peak growth " << (peak - before);
}

}  // namespace
}  // namespace quavio
