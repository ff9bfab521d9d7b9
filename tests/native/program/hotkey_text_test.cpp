/*
 * Checks the two stages that turn hotkey text into codes: KeyCodeOfName maps a single name to a
 * number, and ParseHotkeyText strips the blanks, splits at '+' and combines the codes of the
 * parts. A code of 0 means an unknown name, and one such part makes the whole text invalid.
 */
#include "program/core/hotkey_text.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

// Letter case does not matter. Function keys run from F1 to F16, so F16 is 0x70 + 15 = 0x7F; F01
// is refused, while a bare F is the letter. Blanks inside a name are not removed at this stage, so
// "Caps Lock" is unknown here.
TEST(HotkeyText, KeyTable) {
    struct Row {
        const char* name;
        int32_t code;
    };
    const Row rows[] = {
        {"ctrl", 1},      {"CTRL", 1},       {"Shift", 2},     {"alt", 4},
        {"0", 0x30},      {"9", 0x39},       {"a", 0x41},      {"Z", 0x5A},
        {"F1", 0x70},     {"f5", 0x74},      {"F10", 0x79},    {"F16", 0x7F},
        {"F17", 0},       {"F0", 0},         {"F01", 0},       {"F", 0x46},
        {"回车", 0x0D},   {"Pause", 0x13},   {"CapsLock", 0x14}, {"numlock", 0x90},
        {"ScrollLock", 0x91}, {"PageUp", 0x21}, {"pagedown", 0x22}, {"Home", 0x24},
        {"End", 0x23},    {"←", 0x25},       {"↑", 0x26},      {"→", 0x27},
        {"↓", 0x28},      {";", 0xBA},       {"=", 0xBB},      {",", 0xBC},
        {"-", 0xBD},      {".", 0xBE},       {"\\", 0xC0},     {"[", 0xDB},
        {"]", 0xDD},      {"/", 0xBF},       {"'", 0xDE},      {"*", 0x6A},
        {"+", 0x6B},      {"", 0},           {"空格", 0},      {"Ins", 0},
        {"Del", 0},       {"Break", 0},      {"AB", 0},        {"Caps Lock", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(KeyCodeOfName(r.name), r.code) << r.name;
}

// The last part is the key and the codes before it are added, not or-ed: Ctrl + Alt is 1 + 4 = 5,
// and Ctrl twice is 2. The leading parts need not be modifiers, as A + B shows. "Ctrl + +" fails
// because '+' is taken as a separator.
TEST(HotkeyText, ParsesTwoAndThreeParts) {
    struct Row {
        const char* text;
        bool valid;
        int32_t modifiers;
        int32_t key;
        const char* stripped;
    };
    const Row rows[] = {
        {"Ctrl + Alt + S", true, 5, 0x53, "Ctrl+Alt+S"},
        {"ctrl + alt + s", true, 5, 0x53, "ctrl+alt+s"},
        {"Ctrl+Alt+S", true, 5, 0x53, "Ctrl+Alt+S"},
        {"Alt + F5", true, 4, 0x74, "Alt+F5"},
        {"Ctrl + Shift + →", true, 3, 0x27, "Ctrl+Shift+→"},
        {"Alt + ↓", true, 4, 0x28, "Alt+↓"},
        {"Ctrl + Ctrl + A", true, 2, 0x41, "Ctrl+Ctrl+A"},
        {"A + B", true, 0x41, 0x42, "A+B"},
        {"Ctrl + Caps Lock", true, 1, 0x14, "Ctrl+CapsLock"},
        {"Ctrl + /", true, 1, 0xBF, "Ctrl+/"},
        {"  Shift  +  Alt  +  回车 ", true, 6, 0x0D, "Shift+Alt+回车"},
        // refused
        {"F5", false, 0, 0, "F5"},
        {"", false, 0, 0, ""},
        {"Ctrl + Shift + Alt + S", false, 0, 0, "Ctrl+Shift+Alt+S"},
        {"Ctrl + +", false, 0, 0, "Ctrl++"},
        {"Ctrl + ", false, 0, 0, "Ctrl+"},
        {"Ctrl + 空格", false, 0, 0, "Ctrl+空格"},
        {"Ctrl + Foo", false, 0, 0, "Ctrl+Foo"},
        {"+ S", false, 0, 0, "+S"},
    };
    for (const Row& r : rows) {
        const HotkeyCombination c = ParseHotkeyText(r.text);
        EXPECT_EQ(c.valid, r.valid) << r.text;
        // The stripped text is filled in for refused input too; the codes are compared only for
        // valid rows.
        EXPECT_EQ(c.text, r.stripped) << r.text;
        if (r.valid) {
            EXPECT_EQ(c.modifiers, r.modifiers) << r.text;
            EXPECT_EQ(c.key, r.key) << r.text;
        }
    }
}

}  // namespace
}  // namespace quavio
