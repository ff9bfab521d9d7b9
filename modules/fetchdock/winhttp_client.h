// Fetchdock's HTTP client over the flat WinHTTP functions, synchronous.
// One per module, driven by one transfer at a time. Every response's
// Set-Cookie lines go into the module's cookie jar, and the default
// headers send the jar's cookies for the request's host only. Texts are
// GBK; they cross WinHTTP as UTF-16.
#pragma once
#include <windows.h>
#include <winhttp.h>
#include <stdint.h>

#include <atomic>
#include <functional>
#include <string>

#include "common/winhttp_session.h"
#include "modules/fetchdock/core/cookie_jar.h"

namespace quavio::fetchdock {

// The WinHTTP session shared by the module's clients; opened by the first
// Init, closed with the module.
class WinHttpSession {
public:
    WinHttpSession() = default;
    ~WinHttpSession();
    WinHttpSession(const WinHttpSession&) = delete;
    WinHttpSession& operator=(const WinHttpSession&) = delete;

    bool Open();
    void Close();
    HINTERNET get() const { return handle_; }
    const ProxyPlan& plan() const { return plan_; }

private:
    HINTERNET handle_ = nullptr;
    ProxyPlan plan_;  // the user's proxy
};

// total (-1 unknown), done, remaining (total - done).
using ProgressFn = std::function<void(int64_t total, int64_t done, int64_t remaining)>;

// What the owner of a transfer can do to it while the body is read: tell
// it to stop (it closes its own request at the next read), and, in tests,
// fail a write as a full disk would (the gate gets the bytes already in the
// file and the size of the write).
struct BodyControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<bool(int64_t file_size, size_t bytes)> write_gate;
    bool Cancelled() const { return cancel && cancel->load(); }
};

enum class BodyEnd {
    kComplete,  // ended cleanly at the expected size
    kCutShort,  // the connection failed or ended early, or the transfer was
                // told to stop; what came is written
    kFailed,    // the file could not be opened or written
};

class WinHttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 60000;

    WinHttpClient(WinHttpSession& session, CookieJar& jar);
    ~WinHttpClient();
    WinHttpClient(const WinHttpClient&) = delete;
    WinHttpClient& operator=(const WinHttpClient&) = delete;

    // Closes what is open and opens the module session when needed.
    bool Init();
    // Request and connection closed; the module session too with the flag.
    void Close(bool close_session = false);
    // A new request replacing the previous one. A time-out of 0 keeps the
    // session's 60 s, which also bounds the wait for the response headers.
    bool Open(const std::string& url, const std::string& method, int timeout_ms = 0, const std::string& user = "",
              const std::string& password = "", bool no_redirect = false);
    // As Open, through a proxy ("host:port") in a session of this client's
    // own, with the proxy's credentials when given.
    bool OpenThroughProxy(const std::string& url, const std::string& method, const std::string& proxy,
                          const std::string& proxy_user, const std::string& proxy_password, int timeout_ms = 0,
                          const std::string& user = "", const std::string& password = "",
                          bool no_redirect = false);
    void CloseRequest();
    bool NotOpen() const;
    bool SetSessionTimeouts(int ms);
    bool SetRequestTimeouts(int ms);
    bool SetOption(DWORD option, DWORD value);
    bool SetServerCredentials(const std::string& user, const std::string& password);
    bool SetProxyCredentials(const std::string& user, const std::string& password);
    // An empty value adds nothing (result false); else added or replaced.
    bool AddHeader(const std::string& name, const std::string& value);
    bool RemoveHeader(const std::string& name);
    // CRLF-separated header lines, then "Cookie:" with the cookies when given.
    bool AddHeaderLines(const std::string& lines, const std::string& cookies);
    // The fixed browser-like header block plus the jar's cookies for the host.
    bool AddDefaultHeaders();
    // Sends the request with the body and reads the response headers; with
    // the flag the host's cookies also go into the system's cookie store.
    bool Send(const std::string& body = "", bool store_system_cookies = false);

    const std::string& ResponseHeaders() const { return headers_; }
    const std::string& Host() const { return host_; }
    const std::string& Url() const { return url_; }
    std::string Cookies() const;
    // The Location header, trimmed; "" when none.
    std::string RedirectLocation() const;

    // The whole body as GBK text (converted when its charset is UTF-8); ""
    // when it falls short of its Content-Length.
    std::string BodyAsText();

    // Reads the body into the file at path, from offset start (what lies
    // beyond it is replaced; nothing is touched until the first bytes
    // arrive), in batches of buffer_mb. total is the whole file's size or -1.
    BodyEnd BodyToFile(const std::string& path, int64_t start, int64_t total, int buffer_mb,
                       const ProgressFn& progress, const BodyControl& control = {}, int64_t* done_out = nullptr);

private:
    bool OpenOn(HINTERNET session, const ProxyPlan& plan, const std::string& url, const std::string& method,
                int timeout_ms, const std::string& user, const std::string& password, bool no_redirect);

    WinHttpSession& session_;
    HINTERNET own_session_ = nullptr;  // the proxy's
    ProxyPlan own_plan_;
    CookieJar& jar_;
    HINTERNET connection_ = nullptr;
    std::atomic<HINTERNET> request_{nullptr};
    std::string host_;
    std::string url_;
    std::string headers_;
    bool secure_ = false;
};

}  // namespace quavio::fetchdock
