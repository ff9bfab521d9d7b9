// Which way a request reaches the network, from what the system offers: a
// proxy the caller names wins; then a fixed proxy of the user's Internet
// Settings (the same proxy Windows' automatic mode would take; Wine's
// automatic mode ignores it); then Windows' own automatic proxy where it has
// one (8.1 and later); else automatic detection or a configuration script
// found per address, or none at all.
#pragma once
#include <string>

namespace quavio {

// The user's Internet Settings, as WinHttpGetIEProxyConfigForCurrentUser gives them.
struct UserProxySettings {
    bool auto_detect = false;
    std::wstring auto_config_url;
    std::wstring proxy;   // "host:port" or "http=host:port;https=..."
    std::wstring bypass;  // "<local>;*.example.com"
};

enum class ProxyRoute {
    kNamed,      // the session goes through `proxy` (and `bypass`)
    kAutomatic,  // the session finds the proxy itself
    kLookup,     // a direct session; each address is looked up, falling back to `proxy` when set
    kDirect,     // no proxy
};

struct ProxyPlan {
    ProxyRoute route = ProxyRoute::kDirect;
    std::wstring proxy;
    std::wstring bypass;
    bool auto_detect = false;
    std::wstring auto_config_url;
};

// `user` is null when the settings cannot be read.
ProxyPlan ChooseProxy(const std::wstring& configured, bool automatic_available, const UserProxySettings* user);

}  // namespace quavio
