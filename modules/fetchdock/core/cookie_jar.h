// Cookies the servers set, kept per host and sent back to the same host
// only. Platform-free; one transfer uses it at a time.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quavio::fetchdock {

class CookieJar {
public:
    // Every "Set-Cookie: name=value" line of a response header block
    // replaces the host's cookie of that name or adds it; the value
    // "deleted" removes it. Attributes after the first ';' are ignored.
    void Merge(std::string_view host, std::string_view response_headers);
    // "a=1; b=2" for the host, "" when it has none.
    std::string Cookies(std::string_view host) const;

private:
    struct Cookie {
        std::string name;
        std::string value;
    };
    std::map<std::string, std::vector<Cookie>> hosts_;
};

}  // namespace quavio::fetchdock
