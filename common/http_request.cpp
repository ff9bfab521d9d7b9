#include "common/http_request.h"

#include <windows.h>

#include <memory>

#include "common/com_dispatch.h"
#include "common/http_text.h"
#include "common/text_convert.h"
#include "common/threads.h"
#include "common/winhttp_session.h"

namespace quavio {
namespace {

// WinHttpRequest's SetProxy setting and Option numbers.
constexpr int kProxyNamed = 2;
constexpr int kOptionEnableRedirects = 6;
constexpr int kOptionSecureProtocols = 9;

const char* MethodName(int method) {
    switch (method) {
    case kHttpPost: return "POST";
    case kHttpHead: return "HEAD";
    default: return "GET";
    }
}

// What the caller and the thread that runs its request share; see
// HttpRequestApi for why the request has a thread of its own.
struct ComExchange {
    std::string url;
    HttpRequestOptions options;  // options.cookies unused: see cookies below
    bool has_cookies = false;
    std::string cookies;
    DWORD deadline = 0;  // tick count by which the whole request ends

    Bytes result;
    HttpRequestReply reply;
};

// Seconds left for WaitForResponse, at least one.
int32_t SecondsLeft(DWORD deadline) {
    const int32_t ms = static_cast<int32_t>(deadline - GetTickCount());
    return ms <= 1000 ? 1 : (ms + 999) / 1000;
}

Bytes Perform(ComExchange& x) {
    const HttpRequestOptions& o = x.options;
    HttpRequestReply& r = x.reply;

    ComScope com;
    Dispatch req = o.request_object ? Dispatch(o.request_object) : Dispatch::Create(L"WinHttp.WinHttpRequest.5.1");
    if (!req) return Bytes();

    if (o.timeout != -1) {
        int32_t ms = (o.timeout > 0 ? o.timeout : kComDefaultTimeout) * 1000;
        req.Call(L"SetTimeouts", {Variant(ms), Variant(ms), Variant(ms), Variant(ms)});
    }

    // Redirects are followed here: a POST answered by a redirect does not
    // survive the object's own following everywhere, and the caller's Cookie
    // header must not travel to another host.
    const std::string first_host = UrlHost(x.url);
    std::string current_url = x.url;
    int method = o.method;
    std::string text_body = o.body;
    Bytes byte_body = o.byte_body;
    std::string new_cookies;
    Variant status;
    Variant body;
    for (int hop = 0;; ++hop) {
        // No proxy named: the one the user's settings give for this address.
        std::wstring user_proxy, user_bypass;
        if (!o.proxy.empty())
            req.Call(L"SetProxy", {Variant(kProxyNamed), Variant(o.proxy)});
        else if (UserProxyForUrl(GbkToWide(current_url), &user_proxy, &user_bypass))
            req.Call(L"SetProxy",
                     {Variant(kProxyNamed), Variant(WideToGbk(user_proxy)), Variant(WideToGbk(user_bypass))});
        // Asynchronous open: the object's own receive time-out does not bound
        // the wait for the response headers everywhere, WaitForResponse does.
        if (!req.Call(L"Open", {Variant(MethodName(method)), Variant(current_url), Variant(true)})) return Bytes();
        req.Put(L"Option", Variant(false), {Variant(kOptionEnableRedirects)});
        if (!req.Put(L"Option", Variant(kComSecureProtocolsWith13), {Variant(kOptionSecureProtocols)}))
            req.Put(L"Option", Variant(kComSecureProtocols), {Variant(kOptionSecureProtocols)});
        // Credentials can only be set on an opened request.
        if (!o.proxy_user.empty())
            req.Call(L"SetCredentials",
                     {Variant(o.proxy_user), Variant(o.proxy_password), Variant(o.credentials_target)});
        if (x.has_cookies && !x.cookies.empty() && UrlHost(current_url) == first_host)
            req.Call(L"SetRequestHeader", {Variant("Cookie"), Variant(x.cookies)});
        for (const auto& line : SplitText(ComHeaderBlock(o.extra_headers, x.url, method == kHttpPost), "\r\n")) {
            if (line.empty()) continue;
            req.Call(L"SetRequestHeader", {Variant(HeaderName(line)), Variant(HeaderValue(line))});
        }

        bool sent = byte_body.empty() ? req.Call(L"Send", {Variant(text_body)}) : req.Call(L"Send", {Variant(byte_body)});
        if (!sent) return Bytes();
        // Every hop waits only for what is left of the whole request's time.
        Variant done;
        if (!req.Call(L"WaitForResponse", {Variant(SecondsLeft(x.deadline))}, &done) || done.ToInt() == 0) {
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
    Bytes bytes = body.ToBytes();
    // An over-long reply is no reply.
    if (bytes.size() > o.max_reply) {
        r = HttpRequestReply();
        return Bytes();
    }
    r.status = status.ToInt();
    r.new_cookies = new_cookies;
    if (x.has_cookies) MergeCookies(x.cookies, r.new_cookies);
    return bytes;
}

}  // namespace

Bytes HttpRequest(const std::string& url, const HttpRequestOptions& o, HttpRequestReply* reply) {
    HttpRequestReply local;
    HttpRequestReply& r = reply ? *reply : local;
    r = HttpRequestReply();

    const int seconds = o.timeout == -1 ? kComObjectTimeoutWait : o.timeout > 0 ? o.timeout : kComDefaultTimeout;
    const DWORD wait_ms = static_cast<DWORD>(seconds) * 1000;
    auto x = std::make_shared<ComExchange>();
    x->url = url;
    x->options = o;
    x->options.cookies = nullptr;
    x->has_cookies = o.cookies != nullptr;
    if (o.cookies) x->cookies = *o.cookies;
    x->deadline = GetTickCount() + wait_ms;

    // A caller's own object lives in the caller's apartment: its request runs
    // here. Otherwise the request has a thread of its own, so the caller
    // waits no longer than the time-out whatever the object does.
    ScopedHandle thread;
    if (!o.request_object) thread = StartModuleThread([x] { x->result = Perform(*x); });
    if (!thread) {
        x->result = Perform(*x);
    } else if (WaitForSingleObject(thread.get(), wait_ms + 500) != WAIT_OBJECT_0) {
        return Bytes();
    }
    r = std::move(x->reply);
    if (o.cookies) *o.cookies = x->cookies;
    return std::move(x->result);
}

}  // namespace quavio
