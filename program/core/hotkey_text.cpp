#include "program/core/hotkey_text.h"

#include <vector>

namespace quavio {

namespace {

std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

struct NamedKey {
    const char* name;
    int32_t code;
    bool case_blind;
};

// Rows after the letter, digit and function-key ranges, in table order.
constexpr NamedKey kNamedKeys[] = {
    {"回车", 0x0D, false},   {"pause", 0x13, true},    {"capslock", 0x14, true},
    {"numlock", 0x90, true}, {"scrolllock", 0x91, true}, {"pageup", 0x21, true},
    {"pagedown", 0x22, true}, {"home", 0x24, true},    {"end", 0x23, true},
    {"←", 0x25, false},      {"↑", 0x26, false},       {"→", 0x27, false},
    {"↓", 0x28, false},      {";", 0xBA, false},       {"=", 0xBB, false},
    {",", 0xBC, false},      {"-", 0xBD, false},       {".", 0xBE, false},
    {"\\", 0xC0, false},     {"[", 0xDB, false},       {"]", 0xDD, false},
    {"/", 0xBF, false},      {"'", 0xDE, false},       {"*", 0x6A, false},
    {"+", 0x6B, false},
};

}  // namespace

int32_t KeyCodeOfName(const std::string& name) {
    const std::string lower = AsciiLower(name);
    if (lower == "ctrl") return 1;
    if (lower == "shift") return 2;
    if (lower == "alt") return 4;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return 0x30 + (name[0] - '0');
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return 0x41 + (lower[0] - 'a');
    if ((lower.size() == 2 || lower.size() == 3) && lower[0] == 'f' && lower[1] >= '1' &&
        lower[1] <= '9') {
        int n = lower[1] - '0';
        if (lower.size() == 3) {
            if (lower[2] < '0' || lower[2] > '9' || lower[1] != '1') return 0;
            n = 10 + (lower[2] - '0');
        }
        if (n <= 16) return 0x70 + n - 1;
        return 0;
    }
    for (const NamedKey& k : kNamedKeys)
        if (k.case_blind ? lower == k.name : name == k.name) return k.code;
    return 0;
}

std::string HotkeyTextWithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

HotkeyCombination ParseHotkeyText(const std::string& text) {
    HotkeyCombination c;
    c.text = HotkeyTextWithoutBlanks(text);
    std::vector<std::string> parts(1);
    for (char ch : c.text) {
        if (ch == '+')
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    if (parts.size() != 2 && parts.size() != 3) return c;
    int32_t codes[3] = {};
    for (size_t i = 0; i < parts.size(); ++i) {
        codes[i] = KeyCodeOfName(parts[i]);
        if (codes[i] <= 0) return c;
    }
    c.key = codes[parts.size() - 1];
    c.modifiers = parts.size() == 2 ? codes[0] : codes[0] + codes[1];
    c.valid = true;
    return c;
}

}  // namespace quavio
