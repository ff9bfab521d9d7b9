// Hotkey texts as the settings file holds them.
#include "fuzz/fuzz_support.h"
#include "program/core/hotkey_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(quavio::fuzz::View(data, size));
    quavio::HotkeyCombination c = quavio::ParseHotkeyText(text);
    FUZZ_CHECK(c.text == quavio::HotkeyTextWithoutBlanks(text));
    FUZZ_CHECK(c.text.find(' ') == std::string::npos);
    if (c.valid) {
        FUZZ_CHECK(c.key > 0 && c.key <= 0xFF);
        // Two leading parts of the table at most: codes below 0x100 each.
        FUZZ_CHECK(c.modifiers > 0 && c.modifiers < 0x200);
        // The same text always reads the same.
        quavio::HotkeyCombination again = quavio::ParseHotkeyText(c.text);
        FUZZ_CHECK(again.valid && again.key == c.key && again.modifiers == c.modifiers);
    } else {
        FUZZ_CHECK(c.key == 0 && c.modifiers == 0);
    }
    int32_t code = quavio::KeyCodeOfName(text);
    FUZZ_CHECK(code >= 0 && code <= 0xFF);
    return 0;
}
