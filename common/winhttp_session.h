// WinHTTP as users have the network: every session offers TLS 1.2 (off by
// default on Windows 7) and goes through the user's proxy; the COM request
// object gets the same. Certificate checks stay at the system's defaults.
#pragma once
#include <windows.h>
#include <winhttp.h>

#include <string>

#include "common/proxy_choice.h"
#include "common/secure_protocols.h"

namespace quavio {

// The user's Internet Settings; false when they cannot be read.
bool ReadUserProxySettings(UserProxySettings* out);

// Opens a session (null on failure) with TLS 1.2 and the proxy route in
// `plan`; `configured` is a proxy the caller names ("host:port"), empty for
// the user's own.
HINTERNET OpenUserSession(const wchar_t* agent, const std::wstring& configured, ProxyPlan* plan);
// Before sending: the proxy the user's settings give for this address,
// where the session cannot find it by itself.
void PrepareUserRequest(HINTERNET session, const ProxyPlan& plan, HINTERNET request, const std::wstring& url);

// The same, owning its session.
class UserSession {
public:
    UserSession(const wchar_t* agent, const std::wstring& configured)
        : session_(OpenUserSession(agent, configured, &plan_)) {}
    ~UserSession();
    UserSession(const UserSession&) = delete;
    UserSession& operator=(const UserSession&) = delete;

    HINTERNET get() const { return session_; }
    explicit operator bool() const { return session_ != nullptr; }
    const ProxyPlan& plan() const { return plan_; }

    void PrepareRequest(HINTERNET request, const std::wstring& url) const {
        PrepareUserRequest(session_, plan_, request, url);
    }

private:
    ProxyPlan plan_;  // before session_: opening fills it
    HINTERNET session_ = nullptr;
};

// TLS 1.2 added to what the session offers (see common/secure_protocols.h).
void EnableModernTls(HINTERNET session);

// For the COM request object: the proxy and bypass list its SetProxy gets
// for this address; false when the request goes direct.
bool UserProxyForUrl(const std::wstring& url, std::wstring* proxy, std::wstring* bypass);

// The COM object's SecureProtocols option takes the same bits.
constexpr int kComSecureProtocolsWith13 = int(kTls10 | kTls11 | kTls12 | kTls13);
constexpr int kComSecureProtocols = int(kTls10 | kTls11 | kTls12);

}  // namespace quavio
