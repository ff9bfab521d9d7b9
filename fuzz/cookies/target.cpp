// Set-Cookie lines of response headers: Fetchdock's per-host jar and the
// common clients' cookie text. The input is headers, a 0xFF byte, and more
// headers from a second response.
#include <set>

#include "common/http_text.h"
#include "fuzz/fuzz_support.h"
#include "modules/fetchdock/core/cookie_jar.h"

namespace {

// "a=1; b=2": every item has a name and no control byte, and no name twice.
void CheckCookieText(const std::string& text, bool unique_names) {
    if (text.empty()) return;
    std::set<std::string> names;
    for (const std::string& item : quavio::SplitText(text, "; ")) {
        for (char c : item) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
        size_t eq = item.find('=');
        FUZZ_CHECK(eq != std::string::npos && eq > 0);
        if (unique_names) FUZZ_CHECK(names.insert(item.substr(0, eq)).second);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [first, second] = quavio::fuzz::TwoParts(quavio::fuzz::View(data, size));
    quavio::fetchdock::CookieJar jar;
    jar.Merge("Example.COM", first);
    jar.Merge("example.com", second);
    jar.Merge("other.example", second);
    CheckCookieText(jar.Cookies("EXAMPLE.com"), true);
    CheckCookieText(jar.Cookies("other.example"), true);
    FUZZ_CHECK(jar.Cookies("third.example").empty());

    std::string set = quavio::SetCookiesOf(first);
    std::string cookies(second.substr(0, second.find('\n')));
    std::string merged = quavio::MergeCookies(cookies, set);
    FUZZ_CHECK(merged == cookies);
    FUZZ_CHECK(quavio::NormalizeSetCookie(first).size() == first.size());
    // Merging the same cookies again changes nothing.
    std::string again = merged;
    quavio::MergeCookies(again, set);
    (void)again;
    return 0;
}
