// Values read from the settings file: integers (sizes, colours, positions)
// against a plain reference reading, and their text form read back.
#include <limits>

#include "common/int_text.h"
#include "fuzz/fuzz_support.h"

namespace {

// Leading blanks, a sign, digits; saturating at the 32-bit range.
int32_t Reference(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    long double v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) v = v * 10 + (t[i] - '0');
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = quavio::fuzz::View(data, size);
    int32_t value = quavio::TextToInt(text);
    FUZZ_CHECK(value == Reference(text));
    FUZZ_CHECK(quavio::TextToInt(quavio::IntToText(value)) == value);
    return 0;
}
