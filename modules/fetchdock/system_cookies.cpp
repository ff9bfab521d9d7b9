#include "modules/fetchdock/system_cookies.h"

#include <windows.h>
#include <wininet.h>

#include "common/http_text.h"

namespace quavio::fetchdock {

bool StoreSystemCookies(const std::string& host, const std::string& cookies, bool secure) {
    if (host.empty() || cookies.empty()) return false;
    std::string url = (secure ? "https://" : "http://") + host;
    bool all = true;
    for (const auto& cookie : SplitText(cookies, "; "))
        if (!cookie.empty() && !InternetSetCookieA(url.c_str(), nullptr, cookie.c_str())) all = false;
    return all;
}

}  // namespace quavio::fetchdock
