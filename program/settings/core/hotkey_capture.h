// Turns key presses in the settings window into hotkey texts such as
// "Ctrl + Alt + S", and drops a text equal to the one shown last.
#pragma once
#include <optional>
#include <string>

namespace quavio::settings {

// Name of a virtual-key code in hotkey texts; "" for keys without one.
std::string KeyName(int key);

// Modifier prefix of a state (1 Ctrl, 2 Shift, 4 Alt); state 7 has none.
std::string ModifierPrefix(int state);

class HotkeyCapture {
public:
    // The text a key-down produces, or nothing (a plain key without a
    // modifier, or the same text as last time). The last shown text moves on
    // whether or not an edit takes it.
    std::optional<std::string> OnKeyDown(int key, int state);

    // Text of a key-down before the repeat check; nullopt when none.
    static std::optional<std::string> TextOf(int key, int state);

private:
    std::string last_;
};

}  // namespace quavio::settings
