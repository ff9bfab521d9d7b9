#include "modules/fetchdock/winhttp_client.h"

#include <algorithm>
#include <vector>

#include "common/http_text.h"
#include "common/text_convert.h"
#include "modules/fetchdock/core/response_info.h"
#include "modules/fetchdock/system_cookies.h"

namespace quavio::fetchdock {
namespace {

constexpr char kDefaultHeaders[] =
    "User-Agent:Mozilla/5.0 (compatible; MSIE 11.0; Windows NT 6.1)\r\n"
    "Accept:text/html, application/xhtml+xml, */*\r\n"
    "Accept-Language:zh-cn\r\n"
    "Cache-Control:no-cache\r\n"
    "Connection:keep-alive\r\n"
    "Content-Type:application/x-www-form-urlencoded";

constexpr DWORD kMaxRead = 1 << 20;

bool AddLines(HINTERNET request, const std::string& lines, DWORD flags) {
    if (!request || lines.empty()) return false;
    std::wstring wide = GbkToWide(lines);
    return WinHttpAddRequestHeaders(request, wide.c_str(), static_cast<DWORD>(-1L), flags) != FALSE;
}

}  // namespace

WinHttpSession::~WinHttpSession() { Close(); }

bool WinHttpSession::Open() {
    if (handle_) return true;
    handle_ = OpenUserSession(nullptr, L"", &plan_);
    if (!handle_) return false;
    int ms = WinHttpClient::kDefaultTimeoutMs;
    WinHttpSetTimeouts(handle_, ms, ms, ms, ms);
    return true;
}

void WinHttpSession::Close() {
    if (handle_ && WinHttpCloseHandle(handle_)) handle_ = nullptr;
}

WinHttpClient::WinHttpClient(WinHttpSession& session, CookieJar& jar) : session_(session), jar_(jar) {}

WinHttpClient::~WinHttpClient() { Close(false); }

bool WinHttpClient::Init() {
    Close(false);
    return session_.Open();
}

void WinHttpClient::Close(bool close_session) {
    CloseRequest();
    if (own_session_ && WinHttpCloseHandle(own_session_)) own_session_ = nullptr;
    if (close_session) session_.Close();
    host_.clear();
    headers_.clear();
}

void WinHttpClient::CloseRequest() {
    if (HINTERNET request = request_.exchange(nullptr)) WinHttpCloseHandle(request);
    if (connection_ && WinHttpCloseHandle(connection_)) connection_ = nullptr;
}

bool WinHttpClient::NotOpen() const { return !connection_ || !request_.load(); }

bool WinHttpClient::Open(const std::string& url, const std::string& method, int timeout_ms,
                         const std::string& user, const std::string& password, bool no_redirect) {
    CloseRequest();
    if (!session_.get() && !session_.Open()) return false;
    return OpenOn(session_.get(), session_.plan(), url, method, timeout_ms, user, password, no_redirect);
}

bool WinHttpClient::OpenThroughProxy(const std::string& url, const std::string& method, const std::string& proxy,
                                     const std::string& proxy_user, const std::string& proxy_password,
                                     int timeout_ms, const std::string& user, const std::string& password,
                                     bool no_redirect) {
    CloseRequest();
    if (own_session_ && WinHttpCloseHandle(own_session_)) own_session_ = nullptr;
    // "host:port" serves the url's own scheme; the "http=host:port" form is
    // not understood by every WinHTTP implementation.
    // An empty proxy means the user's own.
    own_session_ = OpenUserSession(nullptr, GbkToWide(proxy), &own_plan_);
    if (!own_session_) return false;
    WinHttpSetTimeouts(own_session_, kDefaultTimeoutMs, kDefaultTimeoutMs, kDefaultTimeoutMs, kDefaultTimeoutMs);
    if (!OpenOn(own_session_, own_plan_, url, method, timeout_ms, user, password, no_redirect)) return false;
    if (!proxy_user.empty() || !proxy_password.empty()) SetProxyCredentials(proxy_user, proxy_password);
    return true;
}

bool WinHttpClient::OpenOn(HINTERNET session, const ProxyPlan& plan, const std::string& url,
                           const std::string& method, int timeout_ms, const std::string& user,
                           const std::string& password, bool no_redirect) {
    std::wstring wide_url = GbkToWide(url);
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength =
        static_cast<DWORD>(-1);
    if (wide_url.empty() || !WinHttpCrackUrl(wide_url.c_str(), 0, 0, &parts)) return false;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return false;
    std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring object(parts.lpszUrlPath ? parts.lpszUrlPath : L"", parts.dwUrlPathLength);
    if (parts.lpszExtraInfo) object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (object.empty()) object = L"/";
    if (host.empty()) return false;
    url_ = url;
    host_ = WideToGbk(host);
    secure_ = parts.nScheme == INTERNET_SCHEME_HTTPS;

    connection_ = WinHttpConnect(session, host.c_str(), parts.nPort, 0);
    if (!connection_) return false;
    std::string verb = method.empty() ? std::string("GET") : method;
    for (auto& c : verb)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    HINTERNET request = WinHttpOpenRequest(connection_, GbkToWide(verb).c_str(), object.c_str(), nullptr,
                                           WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                           secure_ ? WINHTTP_FLAG_SECURE : 0);
    if (!request) {
        CloseRequest();
        return false;
    }
    PrepareUserRequest(session, plan, request, wide_url);
    request_.store(request);
    SetRequestTimeouts(timeout_ms > 0 ? timeout_ms : kDefaultTimeoutMs);
    if (!user.empty() || !password.empty()) SetServerCredentials(user, password);
    if (no_redirect) SetOption(WINHTTP_OPTION_DISABLE_FEATURE, WINHTTP_DISABLE_REDIRECTS);
    return true;
}

bool WinHttpClient::SetSessionTimeouts(int ms) {
    return session_.get() && WinHttpSetTimeouts(session_.get(), ms, ms, ms, ms);
}

bool WinHttpClient::SetRequestTimeouts(int ms) {
    HINTERNET request = request_.load();
    if (!request || !WinHttpSetTimeouts(request, ms, ms, ms, ms)) return false;
    // The four time-outs above do not bound the wait for the headers.
    DWORD value = static_cast<DWORD>(ms);
    WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &value, sizeof value);
    return true;
}

bool WinHttpClient::SetOption(DWORD option, DWORD value) {
    HINTERNET request = request_.load();
    return request && WinHttpSetOption(request, option, &value, sizeof value);
}

bool WinHttpClient::SetServerCredentials(const std::string& user, const std::string& password) {
    HINTERNET request = request_.load();
    return request && WinHttpSetCredentials(request, WINHTTP_AUTH_TARGET_SERVER, WINHTTP_AUTH_SCHEME_BASIC,
                                            GbkToWide(user).c_str(), GbkToWide(password).c_str(), nullptr);
}

bool WinHttpClient::SetProxyCredentials(const std::string& user, const std::string& password) {
    HINTERNET request = request_.load();
    return request && WinHttpSetCredentials(request, WINHTTP_AUTH_TARGET_PROXY, WINHTTP_AUTH_SCHEME_BASIC,
                                            GbkToWide(user).c_str(), GbkToWide(password).c_str(), nullptr);
}

bool WinHttpClient::AddHeaderLines(const std::string& lines, const std::string& cookies) {
    std::string block = lines;
    if (!cookies.empty()) block += "\r\nCookie:" + cookies;
    return AddLines(request_.load(), block, WINHTTP_ADDREQ_FLAG_REPLACE | WINHTTP_ADDREQ_FLAG_ADD);
}

bool WinHttpClient::AddHeader(const std::string& name, const std::string& value) {
    if (value.empty()) return false;
    return AddLines(request_.load(), name + ":" + value,
                          WINHTTP_ADDREQ_FLAG_REPLACE | WINHTTP_ADDREQ_FLAG_ADD);
}

bool WinHttpClient::RemoveHeader(const std::string& name) {
    return AddLines(request_.load(), name + ":", WINHTTP_ADDREQ_FLAG_REPLACE);
}

bool WinHttpClient::AddDefaultHeaders() {
    std::string block = kDefaultHeaders;
    std::string cookies = Cookies();
    if (!cookies.empty()) block += "\r\nCookie:" + cookies;
    return AddLines(request_.load(), block, WINHTTP_ADDREQ_FLAG_REPLACE | WINHTTP_ADDREQ_FLAG_ADD);
}

std::string WinHttpClient::Cookies() const { return jar_.Cookies(host_); }

std::string WinHttpClient::RedirectLocation() const { return HeaderValueOf(headers_, "Location").value_or(""); }

bool WinHttpClient::Send(const std::string& body, bool store_system_cookies) {
    headers_.clear();
    HINTERNET request = request_.load();
    if (!request) return false;
    if (!body.empty()) AddHeader("Content-Length", std::to_string(body.size()));
    DWORD length = static_cast<DWORD>(body.size());
    void* data = body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(body.data());
    if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, data, length, length, 0)) return false;
    if (!WinHttpReceiveResponse(request, nullptr)) return false;
    DWORD size = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                        WINHTTP_NO_HEADER_INDEX);
    if (size == 0) return false;
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, text.data(),
                             &size, WINHTTP_NO_HEADER_INDEX))
        return false;
    headers_ = WideToGbk(std::wstring(text.data()));
    jar_.Merge(host_, headers_);
    if (store_system_cookies) StoreSystemCookies(host_, jar_.Cookies(host_), secure_);
    return !headers_.empty();
}

std::string WinHttpClient::BodyAsText() {
    std::string body;
    for (;;) {
        HINTERNET request = request_.load();
        DWORD available = 0;
        if (!request || !WinHttpQueryDataAvailable(request, &available) || available == 0) break;
        available = std::min(available, kMaxRead);
        size_t old = body.size();
        body.resize(old + available);
        DWORD got = 0;
        if (!WinHttpReadData(request, &body[old], available, &got)) {
            body.resize(old);
            break;
        }
        body.resize(old + got);
        if (got == 0) break;
    }
    auto length = ContentLengthOf(headers_);
    if (length && *length != 0 && *length != static_cast<int64_t>(body.size())) return std::string();
    std::string charset = CharsetOf(headers_);
    if (charset != "utf-8") charset = CharsetOf(std::string_view(body).substr(0, 1024));
    if (charset != "utf-8" || body.empty()) return body;
    std::wstring wide = Utf8ToWide(body);
    if (wide.empty()) return body;
    return WideToGbk(wide);
}

BodyEnd WinHttpClient::BodyToFile(const std::string& path, int64_t start, int64_t total, int buffer_mb,
                                  const ProgressFn& progress, const BodyControl& control, int64_t* done_out) {
    HANDLE file = CreateFileW(GbkToWide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return BodyEnd::kFailed;
    bool placed = false;
    bool write_failed = false;
    int64_t file_size = start;
    // The old contents beyond the body's first byte go only once bytes came.
    auto flush = [&](std::string& batch) {
        if (write_failed) return;
        if (!placed) {
            LARGE_INTEGER at;
            at.QuadPart = start;
            if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) {
                write_failed = true;
                return;
            }
            placed = true;
        }
        size_t written = 0;
        while (written < batch.size()) {
            DWORD part = static_cast<DWORD>(std::min<size_t>(batch.size() - written, 1 << 24));
            DWORD wrote = 0;
            if (control.write_gate && !control.write_gate(file_size, part)) {
                write_failed = true;
                return;
            }
            if (!WriteFile(file, batch.data() + written, part, &wrote, nullptr) || wrote == 0) {
                write_failed = true;
                return;
            }
            written += wrote;
            file_size += wrote;
        }
        batch.clear();
    };

    const size_t limit = static_cast<size_t>(buffer_mb) * 1048576;
    std::string batch;
    int64_t done = start;
    bool clean = false;
    while (!write_failed && !control.Cancelled()) {
        HINTERNET request = request_.load();
        DWORD available = 0;
        if (!request || !WinHttpQueryDataAvailable(request, &available)) break;
        if (available == 0) {
            clean = true;
            break;
        }
        available = std::min(available, kMaxRead);
        size_t old = batch.size();
        batch.resize(old + available);
        DWORD got = 0;
        if (!WinHttpReadData(request, &batch[old], available, &got)) {
            batch.resize(old);
            break;
        }
        batch.resize(old + got);
        if (got == 0) {
            clean = true;
            break;
        }
        done += got;
        if (progress) progress(total, done, total >= 0 ? total - done : -1);
        if (batch.size() >= limit) flush(batch);
    }
    bool complete = clean && (total < 0 || done == total);
    if (!batch.empty() || complete) flush(batch);
    CloseHandle(file);
    if (done_out) *done_out = done;
    if (write_failed) return BodyEnd::kFailed;
    return complete ? BodyEnd::kComplete : BodyEnd::kCutShort;
}

}  // namespace quavio::fetchdock
