#include "common/http_api.h"

#include <windows.h>
#include <winhttp.h>
#include <mlang.h>

#include <string.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "common/com_dispatch.h"
#include "common/http_text.h"
#include "common/text_convert.h"
#include "common/threads.h"
#include "common/winhttp_session.h"

namespace quavio {

const char* const kHttpErrNoWinHttp = "700 当前系统不支持WinHttp服务!";
const char* const kHttpErrBadUrl = "701 解析URL地址失败!";
const char* const kHttpErrSession = "702 创建WinHttp会话失败!";
const char* const kHttpErrConnect = "703 创建WinHttp连接失败!";
const char* const kHttpErrRequest = "704 创建WinHttp请求失败!";
const char* const kHttpErrTimeouts = "705 设置超时时间失败!";
const char* const kHttpErrServerCredentials = "706 设置服务器凭证失败!";
const char* const kHttpErrProxyCredentials = "707 设置代理凭证失败!";
const char* const kHttpErrCookies = "708 禁止自动设置Cookies失败!";
const char* const kHttpErrRedirect = "709 重定向设置失败!";
const char* const kHttpErrHeaders = "710 设置协议头失败!";
const char* const kHttpErrSend = "711 发送请求失败!";
const char* const kHttpErrNoResponse = "712 服务器未响应!";
const char* const kHttpErrRead = "713 读取数据失败!";

namespace {

// IID_IMultiLanguage2; not every SDK's uuid library carries it.
const IID kIidMultiLanguage2 = {0xDCCFC164, 0x2B38, 0x11D2, {0xB7, 0xEC, 0x00, 0xC0, 0x4F, 0x8F, 0x5D, 0x9A}};

class InternetHandle {
public:
    explicit InternetHandle(HINTERNET h = nullptr) : h_(h) {}
    ~InternetHandle() {
        if (h_) WinHttpCloseHandle(h_);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HINTERNET h_;
};

struct Target {
    std::wstring host;
    INTERNET_PORT port = 0;
    bool secure = false;
    std::wstring path;  // path and query
};

bool Crack(const std::string& url, Target* t) {
    std::wstring wide = GbkToWide(url);
    if (wide.empty()) return false;
    URL_COMPONENTSW parts = {};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts)) return false;
    if (!parts.lpszHostName || parts.dwHostNameLength == 0) return false;
    t->host.assign(parts.lpszHostName, parts.dwHostNameLength);
    t->port = parts.nPort;
    t->secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    t->path.clear();
    if (parts.lpszUrlPath) t->path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo) t->path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (t->path.empty() || t->path[0] != L'/') t->path.insert(t->path.begin(), L'/');
    return true;
}

const wchar_t* Verb(int method) {
    switch (method) {
    case kHttpPost: return L"POST";
    case kHttpHead: return L"HEAD";
    case kHttpPut: return L"PUT";
    default: return L"GET";
    }
}

std::string RawHeaders(HINTERNET request) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                        WINHTTP_NO_HEADER_INDEX);
    if (size == 0) return std::string();
    std::wstring buf(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, buf.data(), &size,
                             WINHTTP_NO_HEADER_INDEX))
        return std::string();
    buf.resize(wcsnlen(buf.c_str(), buf.size()));
    return WideToGbk(buf);
}

enum class BodyRead { kComplete, kFailed, kTooLong };

// Reads the whole body. kFailed when a query or read failed or the connection
// ended before the announced length (body keeps what came); kTooLong when it
// would pass `limit` (body emptied).
BodyRead ReadBody(HINTERNET request, bool head, size_t limit, std::string* body) {
    DWORD length = 0, size = sizeof length;
    bool announced = !head && WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                                                  WINHTTP_HEADER_NAME_BY_INDEX, &length, &size,
                                                  WINHTTP_NO_HEADER_INDEX);
    if (announced && length > limit) return BodyRead::kTooLong;
    if (announced) body->reserve(length);
    auto complete = [&] { return !announced || body->size() >= length ? BodyRead::kComplete : BodyRead::kFailed; };
    for (;;) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) return BodyRead::kFailed;
        if (available == 0) return complete();
        size_t old = body->size();
        if (available > limit - old) {
            body->clear();
            return BodyRead::kTooLong;
        }
        body->resize(old + available);
        DWORD read = 0;
        if (!WinHttpReadData(request, body->data() + old, available, &read)) {
            body->resize(old);
            return BodyRead::kFailed;
        }
        body->resize(old + read);
        if (read == 0) return complete();
    }
}

// The body decoded from the charset a page declares (not gbk / gb2312);
// false when the charset is unknown here, so the text stays as received.
bool Redecode(const std::string& charset, std::string_view body, std::string* out) {
    ComScope com;
    IMultiLanguage2* ml = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, kIidMultiLanguage2,
                                reinterpret_cast<void**>(&ml))) ||
        !ml)
        return false;
    MIMECSETINFO info = {};
    std::wstring wide_name = GbkToWide(charset);
    BSTR name = SysAllocStringLen(wide_name.data(), static_cast<UINT>(wide_name.size()));
    HRESULT hr = ml->GetCharsetInfo(name, &info);
    SysFreeString(name);
    ml->Release();
    if (FAILED(hr)) return false;
    UINT cp = info.uiInternetEncoding;
    if (body.empty()) {
        out->clear();
        return true;
    }
    int n = MultiByteToWideChar(cp, 0, body.data(), static_cast<int>(body.size()), nullptr, 0);
    if (n <= 0) return false;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(cp, 0, body.data(), static_cast<int>(body.size()), wide.data(), n);
    wide.resize(wcsnlen(wide.c_str(), wide.size()));
    *out = WideToGbk(wide);
    return true;
}

// What the caller and the thread that runs its request share. The caller
// may stop waiting at its deadline and leave; the thread then finishes on
// its own and nothing it writes is read.
struct Exchange {
    std::string url;
    HttpApiOptions options;  // options.cookies unused: see cookies below
    bool has_cookies = false;
    std::string cookies;  // in, and merged out

    std::string result;
    HttpApiReply reply;
    // The failure text should the deadline pass now.
    std::atomic<const char*> late_failure{kHttpErrNoResponse};

    // Closing the open request handle ends the thread's waits (between reads
    // at least, everywhere).
    std::mutex mutex;
    HINTERNET open_request = nullptr;
    bool cancelled = false;

    bool Register(HINTERNET request) {
        std::lock_guard<std::mutex> lock(mutex);
        if (cancelled) return false;
        open_request = request;
        return true;
    }
    // False when Cancel closed it already.
    bool Unregister(HINTERNET request) {
        std::lock_guard<std::mutex> lock(mutex);
        if (open_request != request) return false;
        open_request = nullptr;
        return true;
    }
    void Cancel() {
        std::lock_guard<std::mutex> lock(mutex);
        cancelled = true;
        if (open_request) WinHttpCloseHandle(open_request);
        open_request = nullptr;
    }
};

// The request handle of one hop, closed once, by its owner or by Cancel.
class RequestHandle {
public:
    RequestHandle(Exchange& exchange, HINTERNET h) : exchange_(exchange), h_(h) {
        if (h_ && !exchange_.Register(h_)) {
            WinHttpCloseHandle(h_);
            h_ = nullptr;
        }
    }
    ~RequestHandle() {
        if (h_ && exchange_.Unregister(h_)) WinHttpCloseHandle(h_);
    }
    RequestHandle(const RequestHandle&) = delete;
    RequestHandle& operator=(const RequestHandle&) = delete;
    HINTERNET get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    Exchange& exchange_;
    HINTERNET h_;
};

std::string Perform(Exchange& x) {
    const HttpApiOptions& o = x.options;
    HttpApiReply& r = x.reply;
    auto fail = [&r](const char* text) {
        r.status = text;
        return std::string();
    };

    if (!WinHttpCheckPlatform()) return fail(kHttpErrNoWinHttp);
    Target target;
    if (!Crack(x.url, &target)) return fail(kHttpErrBadUrl);
    // "host:port" for every scheme: the "http=host:port" form is not
    // understood by every WinHTTP implementation.
    // No proxy named: the user's own.
    UserSession session(nullptr, GbkToWide(o.proxy));
    if (!session) return fail(kHttpErrSession);

    const std::string first_host = UrlHost(x.url);
    std::string current_url = x.url;
    const DWORD timeout_ms = static_cast<DWORD>((o.timeout > 0 ? o.timeout : kApiDefaultTimeout) * 1000);
    int method = o.method;
    std::string body = o.body;
    std::string new_cookies;
    std::string received;
    BodyRead read = BodyRead::kComplete;

    for (int hop = 0;; ++hop) {
        InternetHandle connection(WinHttpConnect(session.get(), target.host.c_str(), target.port, 0));
        if (!connection) return fail(kHttpErrConnect);
        RequestHandle request(x, WinHttpOpenRequest(connection.get(), Verb(method), target.path.c_str(), nullptr,
                                                    WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                    target.secure ? WINHTTP_FLAG_SECURE : 0));
        if (!request) return fail(kHttpErrRequest);
        session.PrepareRequest(request.get(), GbkToWide(current_url));
        int t = static_cast<int>(timeout_ms);
        DWORD wait = timeout_ms;
        if (!WinHttpSetTimeouts(request.get(), t, t, t, t) ||
            !WinHttpSetOption(request.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &wait, sizeof wait))
            return fail(kHttpErrTimeouts);
        if (!o.server_user.empty() && !o.server_password.empty() &&
            !WinHttpSetCredentials(request.get(), WINHTTP_AUTH_TARGET_SERVER, WINHTTP_AUTH_SCHEME_BASIC,
                                   GbkToWide(o.server_user).c_str(), GbkToWide(o.server_password).c_str(), nullptr))
            return fail(kHttpErrServerCredentials);
        if (!o.proxy_user.empty() && !o.proxy_password.empty() &&
            !WinHttpSetCredentials(request.get(), WINHTTP_AUTH_TARGET_PROXY, WINHTTP_AUTH_SCHEME_BASIC,
                                   GbkToWide(o.proxy_user).c_str(), GbkToWide(o.proxy_password).c_str(), nullptr))
            return fail(kHttpErrProxyCredentials);
        if (!x.has_cookies) {
            DWORD off = WINHTTP_DISABLE_COOKIES;
            if (!WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &off, sizeof off))
                return fail(kHttpErrCookies);
        }
        // Redirects are followed below, never by WinHTTP.
        DWORD no_redirects = WINHTTP_DISABLE_REDIRECTS;
        if (!WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &no_redirects, sizeof no_redirects))
            return fail(kHttpErrRedirect);

        // The caller's cookies go to the host they were given for only.
        std::string cookies = (x.has_cookies && UrlHost(current_url) == first_host) ? x.cookies : std::string();
        std::wstring headers = GbkToWide(ApiHeaderBlock(o.extra_headers, cookies));
        if (!WinHttpAddRequestHeaders(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                      WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE))
            return fail(kHttpErrHeaders);

        x.late_failure = kHttpErrNoResponse;
        DWORD body_size = static_cast<DWORD>(body.size());
        if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(body.data()), body_size,
                                body_size, 0))
            return fail(kHttpErrSend);
        if (!WinHttpReceiveResponse(request.get(), nullptr)) return fail(kHttpErrNoResponse);

        x.late_failure = kHttpErrRead;
        received.clear();
        read = ReadBody(request.get(), method == kHttpHead, o.max_reply, &received);
        r.headers = NormalizeSetCookie(RawHeaders(request.get()));
        r.status = StatusTextOf(r.headers);
        std::string set = SetCookiesOf(r.headers);
        if (!set.empty()) new_cookies += (new_cookies.empty() ? "" : "; ") + set;
        r.location = LocationOf(r.headers);

        int code = atoi(r.status.c_str());
        if (read != BodyRead::kComplete || o.no_redirect || !IsRedirectStatus(code) || r.location.empty() ||
            hop >= kApiMaxRedirects)
            break;
        std::string next_url = ResolveLocation(current_url, r.location);
        Target next;
        if (!Crack(next_url, &next)) break;
        current_url = next_url;
        if (code == 303 || ((code == 301 || code == 302) && method == kHttpPost)) {
            method = kHttpGet;
            body.clear();
        }
        target = next;
        x.late_failure = kHttpErrNoResponse;
    }

    r.new_cookies = new_cookies;
    if (x.has_cookies) MergeCookies(x.cookies, r.new_cookies);
    if (read != BodyRead::kComplete) r.status = kHttpErrRead;
    // An over-long reply is no reply.
    if (read == BodyRead::kTooLong) return std::string();
    if (o.keep_body_bytes) r.body.assign(received.begin(), received.end());
    size_t text_end = strnlen(received.c_str(), received.size());
    std::string charset = MetaCharset(std::string_view(received).substr(0, text_end < 1024 ? text_end : 1024));
    if (!charset.empty() && charset != "gbk" && charset != "gb2312") {
        std::string decoded;
        if (Redecode(charset, received, &decoded)) return decoded;
    }
    received.resize(text_end);
    return received;
}

}  // namespace

std::string HttpRequestApi(const std::string& url, const HttpApiOptions& o, HttpApiReply* reply) {
    HttpApiReply local;
    HttpApiReply& r = reply ? *reply : local;

    auto x = std::make_shared<Exchange>();
    x->url = url;
    x->options = o;
    x->options.cookies = nullptr;
    x->has_cookies = o.cookies != nullptr;
    if (o.cookies) x->cookies = *o.cookies;

    // The request runs on a thread of its own: whatever the platform does
    // with a server that stays silent or dribbles, the caller waits no longer
    // than the time-out for the whole request.
    const DWORD deadline_ms = static_cast<DWORD>((o.timeout > 0 ? o.timeout : kApiDefaultTimeout) * 1000);
    ScopedHandle thread = StartModuleThread([x] { x->result = Perform(*x); });
    if (!thread) {
        x->result = Perform(*x);
    } else if (WaitForSingleObject(thread.get(), deadline_ms) != WAIT_OBJECT_0) {
        x->Cancel();
        r = HttpApiReply();
        r.status = x->late_failure.load();
        return std::string();
    }
    r = std::move(x->reply);
    if (o.cookies) *o.cookies = x->cookies;
    return std::move(x->result);
}

}  // namespace quavio
