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

    // Redirects are followed here: a POST answered by a redirect does not
    // survive the object's own following everywhere, and the caller's Cookie
    // header must not travel to another host.
    const std::string first_host = UrlHost(url);
    std::string current_url = url;
    int method = o.method;
    std::string text_body = o.body;
    Bytes byte_body = o.byte_body;
    std::string new_cookies;
    Variant status;
    Variant body;
    for (int hop = 0;; ++hop) {
        // Asynchronous open: the object's own receive time-out does not bound
        // the wait for the response headers everywhere, WaitForResponse does.
        if (!req.Call(L"Open", {Variant(MethodName(method)), Variant(current_url), Variant(true)})) return Bytes();
        req.Put(L"Option", Variant(false), {Variant(6)});
        // Credentials can only be set on an opened request.
        if (!o.proxy_user.empty())
            req.Call(L"SetCredentials",
                     {Variant(o.proxy_user), Variant(o.proxy_password), Variant(o.credentials_target)});
        if (o.cookies && !o.cookies->empty() && UrlHost(current_url) == first_host)
            req.Call(L"SetRequestHeader", {Variant("Cookie"), Variant(*o.cookies)});
        for (const auto& line : SplitText(ComHeaderBlock(o.extra_headers, url, method == kHttpPost), "\r\n")) {
            if (line.empty()) continue;
            req.Call(L"SetRequestHeader", {Variant(HeaderName(line)), Variant(HeaderValue(line))});
        }

        bool sent = byte_body.empty() ? req.Call(L"Send", {Variant(text_body)}) : req.Call(L"Send", {Variant(byte_body)});
        if (!sent) return Bytes();
        Variant done;
        if (!req.Call(L"WaitForResponse", {Variant(wait_seconds)}, &done) || done.ToInt() == 0) {
            req.Call(L"Abort");
            return Bytes();
        }
        // Status first: a request that failed after the send has none, and
        // its body must not be read.
        if (!req.Get(L"Status", &status)) return Bytes();
        req.Get(L"ResponseBody", &body);
        r.headers = NormalizeSetCookie(req.Get(L"GetAllResponseHeaders").ToText());
        std::string set = SetCookiesOf(r.headers);
        if (!set.empty()) new_cookies += (new_cookies.empty() ? "" : "; ") + set;

        int code = status.ToInt();
        std::string location = LocationOf(r.headers);
        if (o.no_redirect || !IsRedirectStatus(code) || location.empty() || hop >= kComMaxRedirects) break;
        current_url = ResolveLocation(current_url, location);
        if (code == 303 || ((code == 301 || code == 302) && method == kHttpPost)) {
            method = kHttpGet;
            text_body.clear();
            byte_body.clear();
        }
    }
    r.status = status.ToInt();
    r.new_cookies = new_cookies;
    if (o.cookies) MergeCookies(*o.cookies, r.new_cookies);
    return body.ToBytes();
}

}  // namespace quavio
