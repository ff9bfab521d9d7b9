/*
 * Turns a virtual-key code and a modifier state into hotkey text. TextOf joins the modifier prefix
 * and the key's name, and OnKeyDown passes the result on only when it differs from the last one,
 * so a held key that repeats yields one text.
 */
#include "program/settings/core/hotkey_capture.h"

namespace quavio::settings {

std::string KeyName(int key) {
    if (key >= 0x30 && key <= 0x39) return std::string(1, char(key));
    if (key >= 0x41 && key <= 0x5A) return std::string(1, char(key));
    // F1 to F16: 0x74 gives 0x74 - 0x70 + 1 = 5, so "F5".
    if (key >= 0x70 && key <= 0x7F) return "F" + std::to_string(key - 0x70 + 1);
    switch (key) {
    case 0x03: return "Break";
    case 0x13: return "Pause";
    case 0x14: return "Caps Lock";
    case 0x90: return "NumLock";
    case 0x91: return "ScrollLock";
    case 0x20: return "空格";
    case 0x21: return "PageUp";
    case 0x22: return "PageDown";
    case 0x24: return "Home";
    case 0x23: return "End";
    case 0x25: return "←";
    case 0x26: return "↑";
    case 0x27: return "→";
    case 0x28: return "↓";
    case 0x2D: return "Ins";
    case 0x2E: return "Del";
    case 0xBA: return ";";
    case 0xBB: return "=";
    case 0xBC: return ",";
    case 0xBD: return "-";
    case 0xBE: return ".";
    case 0xBF: return "/";
    case 0xC0: return "\\";
    case 0xDB: return "[";
    case 0xDD: return "]";
    case 0xDE: return "'";
    case 0x6A: return "*";
    case 0x6B: return "+";
    default: return "";
    }
}

std::string ModifierPrefix(int state) {
    // The state is a sum of bits, so 5 is 1 + 4, Ctrl and Alt.
    switch (state) {
    case 1: return "Ctrl + ";
    case 2: return "Shift + ";
    case 3: return "Ctrl + Shift + ";
    case 4: return "Alt + ";
    case 5: return "Ctrl + Alt + ";
    case 6: return "Shift + Alt + ";
    default: return "";
    }
}

// Without a modifier only Shift, Alt or Ctrl itself gives text; a plain S ends in nullopt.
std::optional<std::string> HotkeyCapture::TextOf(int key, int state) {
    if (state == 0) {
        // A modifier pressed alone may report no state yet.
        switch (key) {
        case 0x10: return std::string("Shift + ");
        case 0x12: return std::string("Alt + ");
        case 0x11: return std::string("Ctrl + ");
        default: return std::nullopt;
        }
    }
    const std::string prefix = ModifierPrefix(state);
    switch (key) {
    // Enter, Backspace and the modifiers themselves add no name: Shift pressed with state 3 gives
    // "Ctrl + Shift + ".
    case 0x0D: case 0x10: case 0x11: case 0x12: case 0x08:
        return prefix;
    default:
        return prefix + KeyName(key);
    }
}

std::optional<std::string> HotkeyCapture::OnKeyDown(int key, int state) {
    std::optional<std::string> text = TextOf(key, state);
    if (!text) return std::nullopt;
    if (*text == last_) return std::nullopt;
    last_ = *text;
    return text;
}

}  // namespace quavio::settings
