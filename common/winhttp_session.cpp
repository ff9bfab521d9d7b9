#include "common/winhttp_session.h"

namespace quavio {
namespace {

std::wstring TakeGlobal(LPWSTR text) {
    std::wstring out = text ? text : L"";
    if (text) GlobalFree(text);
    return out;
}

HINTERNET Open(const wchar_t* agent, DWORD access, const std::wstring& proxy, const std::wstring& bypass) {
    return WinHttpOpen(agent, access, proxy.empty() ? WINHTTP_NO_PROXY_NAME : proxy.c_str(),
                       bypass.empty() ? WINHTTP_NO_PROXY_BYPASS : bypass.c_str(), 0);
}

// The proxy a configuration script or automatic detection gives for the
// address; false for direct access or when nothing is found.
bool LookUp(HINTERNET session, const ProxyPlan& plan, const std::wstring& url, std::wstring* proxy,
            std::wstring* bypass) {
    WINHTTP_AUTOPROXY_OPTIONS options{};
    if (!plan.auto_config_url.empty()) {
        options.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = plan.auto_config_url.c_str();
    } else {
        options.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    options.fAutoLogonIfChallenged = TRUE;
    WINHTTP_PROXY_INFO info{};
    if (!WinHttpGetProxyForUrl(session, url.c_str(), &options, &info)) return false;
    *proxy = TakeGlobal(info.lpszProxy);
    *bypass = TakeGlobal(info.lpszProxyBypass);
    return info.dwAccessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY && !proxy->empty();
}

bool ProxyFor(HINTERNET session, const ProxyPlan& plan, const std::wstring& url, std::wstring* proxy,
              std::wstring* bypass) {
    if (plan.route == ProxyRoute::kNamed) {
        *proxy = plan.proxy;
        *bypass = plan.bypass;
        return true;
    }
    if (plan.route != ProxyRoute::kLookup) return false;
    if (LookUp(session, plan, url, proxy, bypass)) return true;
    *proxy = plan.proxy;
    *bypass = plan.bypass;
    return !proxy->empty();
}

}  // namespace

bool ReadUserProxySettings(UserProxySettings* out) {
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config)) return false;
    out->auto_detect = config.fAutoDetect != FALSE;
    out->auto_config_url = TakeGlobal(config.lpszAutoConfigUrl);
    out->proxy = TakeGlobal(config.lpszProxy);
    out->bypass = TakeGlobal(config.lpszProxyBypass);
    return true;
}

HINTERNET OpenUserSession(const wchar_t* agent, const std::wstring& configured, ProxyPlan* plan) {
    UserProxySettings user;
    const bool readable = configured.empty() && ReadUserProxySettings(&user);
    HINTERNET session = nullptr;
    *plan = ChooseProxy(configured, true, readable ? &user : nullptr);
    if (plan->route == ProxyRoute::kAutomatic) session = Open(agent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, L"", L"");
    if (!session) {
        // No automatic mode before Windows 8.1.
        if (plan->route == ProxyRoute::kAutomatic) *plan = ChooseProxy(configured, false, readable ? &user : nullptr);
        session = plan->route == ProxyRoute::kNamed
                      ? Open(agent, WINHTTP_ACCESS_TYPE_NAMED_PROXY, plan->proxy, plan->bypass)
                      : Open(agent, WINHTTP_ACCESS_TYPE_NO_PROXY, L"", L"");
    }
    if (session) EnableModernTls(session);
    return session;
}

UserSession::~UserSession() {
    if (session_) WinHttpCloseHandle(session_);
}

void PrepareUserRequest(HINTERNET session, const ProxyPlan& plan, HINTERNET request, const std::wstring& url) {
    if (!request || plan.route != ProxyRoute::kLookup) return;
    std::wstring proxy, bypass;
    if (!ProxyFor(session, plan, url, &proxy, &bypass)) return;
    WINHTTP_PROXY_INFO info{};
    info.dwAccessType = WINHTTP_ACCESS_TYPE_NAMED_PROXY;
    info.lpszProxy = proxy.data();
    info.lpszProxyBypass = bypass.empty() ? nullptr : bypass.data();
    WinHttpSetOption(request, WINHTTP_OPTION_PROXY, &info, sizeof info);
}

void EnableModernTls(HINTERNET session) {
    DWORD current = 0, size = sizeof current;
    std::optional<uint32_t> now;
    if (WinHttpQueryOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &current, &size)) now = current;
    for (uint32_t choice : SecureProtocolChoices(now)) {
        DWORD flags = choice;
        if (WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &flags, sizeof flags)) return;
    }
}

bool UserProxyForUrl(const std::wstring& url, std::wstring* proxy, std::wstring* bypass) {
    proxy->clear();
    bypass->clear();
    UserProxySettings user;
    if (!ReadUserProxySettings(&user)) return false;
    const ProxyPlan plan = ChooseProxy(L"", false, &user);
    if (plan.route == ProxyRoute::kDirect) return false;
    HINTERNET session = nullptr;
    if (plan.route == ProxyRoute::kLookup) session = Open(L"Quavio", WINHTTP_ACCESS_TYPE_NO_PROXY, L"", L"");
    const bool found = ProxyFor(session, plan, url, proxy, bypass);
    if (session) WinHttpCloseHandle(session);
    return found;
}

}  // namespace quavio
