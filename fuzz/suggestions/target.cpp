// The suggestion reply and the popup rows and selection made of it, with the
// service's pattern run by std::regex as the reference where both read the
// text alike (ASCII: std::regex reads bytes, not GBK characters).
#include <regex>

#include "fuzz/fuzz_support.h"
#include "modules/search/quickseek/core/suggestions.h"

using namespace quavio::search;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view reply = quavio::fuzz::View(data, size);
    auto found = ParseSuggestions(reply);
    for (const Suggestion& s : found)
        for (char c : s.count) FUZZ_CHECK(c >= '0' && c <= '9');

    auto rows = BuildRows(found);
    FUZZ_CHECK(PopupHeight(found.size()) == int(rows.size()) * 25);
    int n = int(rows.size());
    for (int current = 0; current <= n; ++current)
        for (int key : {kKeyUp, kKeyDown, 0x41}) {
            int next = MoveSelection(rows, current, key);
            FUZZ_CHECK(next >= 0 && next <= n);
            if (key == 0x41) FUZZ_CHECK(next == current);
        }

    if (size <= 1024 && quavio::fuzz::IsAscii(reply)) {
        static const std::regex re("\\{\"HintInfo\":\"((?:[^\"\\\\]|\\\\.)*)\",\"\\w+\":(\\d*)\\s*",
                                   std::regex::ECMAScript | std::regex::icase);
        std::string text(reply);
        size_t m = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it, ++m) {
            FUZZ_CHECK(m < found.size());
            FUZZ_CHECK((*it)[1].str() == found[m].text);
            FUZZ_CHECK((*it)[2].str() == found[m].count);
        }
        FUZZ_CHECK(m == found.size());
    }
    return 0;
}
