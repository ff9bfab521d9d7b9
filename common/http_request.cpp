#include "common/http_request.h"

#include "common/com_dispatch.h"
#include "common/http_text.h"

namespace quavio {
namespace {

const char* MethodName(int method) {
    switch (method) {
    case kHttpPost: return "POST";
    case kHttpHead: return "HEAD";
    default: return "GET";
    }
}

}  // namespace

Bytes HttpRequest(const std::string& url, const HttpRequestOptions& o, HttpRequestReply* reply) {
    HttpRequestReply local;
    HttpRequestReply& r = reply ? *reply : local;
    r = HttpRequestReply();

    ComScope com;
    Dispatch req = o.request_object ? Dispatch(o.request_object) : Dispatch::Create(L"WinHttp.WinHttpRequest.5.1");
    if (!req) return Bytes();

    int wait_seconds = kComObjectTimeoutWait;
    if (o.timeout != -1) {
        int seconds = o.timeout > 0 ? o.timeout : kComDefaultTimeout;
        int32_t ms = seconds * 1000;
        req.Call(L"SetTimeouts", {Variant(ms), Variant(ms), Variant(ms), Variant(ms)});
        wait_seconds = seconds;
    }
    if (!o.proxy.empty()) req.Call(L"SetProxy", {Variant(2), Variant(o.proxy)});

    // Asynchronous open: the object's own receive time-out does not bound the
    // wait for the response headers everywhere, WaitForResponse does.
    const bool post = o.method == kHttpPost;
    if (!req.Call(L"Open", {Variant(MethodName(o.method)), Variant(url), Variant(true)})) return Bytes();
    if (o.no_redirect) req.Put(L"Option", Variant(false), {Variant(6)});
    // Credentials can only be set on an opened request.
    if (!o.proxy_user.empty())
        req.Call(L"SetCredentials", {Variant(o.proxy_user), Variant(o.proxy_password), Variant(o.credentials_target)});

    if (o.cookies && !o.cookies->empty()) req.Call(L"SetRequestHeader", {Variant("Cookie"), Variant(*o.cookies)});
    for (const auto& line : SplitText(ComHeaderBlock(o.extra_headers, url, post), "\r\n")) {
        if (line.empty()) continue;
        req.Call(L"SetRequestHeader", {Variant(HeaderName(line)), Variant(HeaderValue(line))});
    }

    bool sent = o.byte_body.empty() ? req.Call(L"Send", {Variant(o.body)}) : req.Call(L"Send", {Variant(o.byte_body)});
    if (!sent) return Bytes();
    Variant done;
    if (!req.Call(L"WaitForResponse", {Variant(wait_seconds)}, &done) || done.ToInt() == 0) {
        req.Call(L"Abort");
        return Bytes();
    }
    // Status first: a request that failed after the send has none, and its
    // body must not be read.
    Variant status;
    if (!req.Get(L"Status", &status)) return Bytes();

    Variant body;
    req.Get(L"ResponseBody", &body);
    r.status = status.ToInt();
    r.headers = NormalizeSetCookie(req.Get(L"GetAllResponseHeaders").ToText());
    r.new_cookies = SetCookiesOf(r.headers);
    if (o.cookies) MergeCookies(*o.cookies, r.new_cookies);
    return body.ToBytes();
}

}  // namespace quavio
