// The settings file and the values read from it: the INI text routines
// (a value set reads back, and nothing else changes) and integers (sizes,
// colours, positions) against a plain reference reading. Input: the file's
// text, a 0xFF byte, a value; the value's first byte picks the section and
// key.
#include <limits>

#include "common/ini_text.h"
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

// The names the program uses, GBK, and one that differs only in case.
const char* const kSections[] = {"\xB4\xB0\xBF\xDA", "\xC8\xC8\xBC\xFC", "Tmp"};  // 窗口 热键
const char* const kKeys[] = {"\xD7\xF3", "x", "Key2"};                              // 左

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [text, value] = quavio::fuzz::TwoParts(quavio::fuzz::View(data, size));

    int32_t number = quavio::TextToInt(value);
    FUZZ_CHECK(number == Reference(value));
    FUZZ_CHECK(quavio::TextToInt(quavio::IntToText(number)) == number);

    size_t pick = value.empty() ? 0 : static_cast<unsigned char>(value[0]);
    const char* section = kSections[pick % 3];
    const char* key = kKeys[pick / 3 % 3];
    bool remove = pick / 9 % 2 == 1;
    std::optional<std::string> before[3][3];
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 3; ++k) before[s][k] = quavio::IniValue(text, kSections[s], kKeys[k]);

    // A value is one line: the settings never write a line break.
    std::string v(value.substr(0, value.find_first_of("\r\n")));
    std::string after = quavio::IniWithValue(text, section, key, remove ? nullptr : &v);
    if (!remove) {
        std::optional<std::string> read = quavio::IniValue(after, section, key);
        std::string_view expected = Trimmed(v);
        if (expected.size() >= 2 && (expected.front() == '"' || expected.front() == '\'') &&
            expected.back() == expected.front())
            expected = expected.substr(1, expected.size() - 2);
        FUZZ_CHECK(read && *read == expected);
    }
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 3; ++k) {
            if (kSections[s] == section && kKeys[k] == key) continue;
            FUZZ_CHECK(quavio::IniValue(after, kSections[s], kKeys[k]) == before[s][k]);
        }
    return 0;
}
