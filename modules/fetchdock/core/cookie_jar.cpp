#include "modules/fetchdock/core/cookie_jar.h"

#include <algorithm>

#include "common/http_text.h"

namespace quavio::fetchdock {
namespace {

std::string HostKey(std::string_view host) {
    std::string key(host);
    for (auto& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool HasControlBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

void CookieJar::Merge(std::string_view host, std::string_view response_headers) {
    constexpr std::string_view kName = "set-cookie:";
    size_t at = 0;
    while (at < response_headers.size()) {
        size_t end = response_headers.find('\n', at);
        if (end == std::string_view::npos) end = response_headers.size();
        std::string_view line = response_headers.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() < kName.size() || FindNoCase(line.substr(0, kName.size()), kName) != 0) continue;
        std::string_view pair = line.substr(kName.size());
        pair = pair.substr(0, pair.find(';'));
        size_t eq = pair.find('=');
        if (eq == std::string_view::npos) continue;
        std::string name = TrimSpaces(pair.substr(0, eq));
        std::string value = TrimSpaces(pair.substr(eq + 1));
        if (name.empty() || HasControlBytes(name) || HasControlBytes(value)) continue;
        auto& list = hosts_[HostKey(host)];
        auto same = std::find_if(list.begin(), list.end(), [&](const Cookie& c) { return c.name == name; });
        if (value == "deleted") {
            if (same != list.end()) list.erase(same);
        } else if (same != list.end()) {
            same->value = std::move(value);
        } else {
            list.push_back({std::move(name), std::move(value)});
        }
    }
}

std::string CookieJar::Cookies(std::string_view host) const {
    auto found = hosts_.find(HostKey(host));
    if (found == hosts_.end()) return std::string();
    std::string out;
    for (const auto& c : found->second) {
        if (!out.empty()) out += "; ";
        out += c.name + "=" + c.value;
    }
    return out;
}

}  // namespace quavio::fetchdock
