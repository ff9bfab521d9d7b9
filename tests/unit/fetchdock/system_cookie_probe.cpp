// Reads the system cookie store; WinINet cannot share a file with WinHTTP.
#include <windows.h>
#include <wininet.h>

#include <string>

namespace quavio::fetchdock {

std::string SystemCookie(const std::string& url) {
    char value[2048] = {};
    DWORD size = sizeof value;
    if (!InternetGetCookieA(url.c_str(), nullptr, value, &size)) return std::string();
    return value;
}

}  // namespace quavio::fetchdock
