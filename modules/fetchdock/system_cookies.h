// Cookies handed to the system's own cookie store (WinINet). Kept apart
// from the WinHTTP code: the two SDK headers cannot share a file.
#pragma once
#include <string>

namespace quavio::fetchdock {

// Each "name=value" of the cookie text for "http://" or "https://" + host.
bool StoreSystemCookies(const std::string& host, const std::string& cookies, bool secure);

}  // namespace quavio::fetchdock
