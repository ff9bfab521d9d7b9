// The text form of a hotkey ("Ctrl + Alt + S") and its parts: modifier set
// (1 Ctrl, 2 Shift, 4 Alt) and Windows virtual-key code. Texts are GBK.
#pragma once
#include <stdint.h>

#include <string>

namespace quavio {

// Code of one name of the key table ("ctrl" 1, "A" 0x41, "←" 0x25, ...);
// 0 for an unknown name. Modifier names are rows of the same table.
int32_t KeyCodeOfName(const std::string& name);

// The text with every blank removed: the form a registration keeps.
std::string HotkeyTextWithoutBlanks(const std::string& text);

struct HotkeyCombination {
    bool valid = false;      // two or three known parts
    int32_t modifiers = 0;   // sum of the leading parts' codes
    int32_t key = 0;         // code of the last part
    std::string text;        // the text without blanks
};

// "Mod + Key" or "Mod + Mod + Key". Blanks carry no meaning; the leading
// parts are not checked to be modifiers ("A + B" gives 0x41 and 0x42).
HotkeyCombination ParseHotkeyText(const std::string& text);

}  // namespace quavio
