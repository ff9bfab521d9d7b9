/*
 * Feeds key codes and modifier states to HotkeyCapture and compares the hotkey text that comes
 * back, or its absence. A table test gives each row a fresh capture, so the memory of the last
 * text cannot leak from row to row, while a second test keeps one capture to check that memory.
 * The remaining tests call KeyName, ModifierPrefix and PreviewTextFor directly, without a window.
 */
#include "program/settings/core/hotkey_capture.h"

#include <gtest/gtest.h>

#include "program/settings/core/preview_text.h"

namespace quavio::settings {
namespace {

// Bits combined into one state: Ctrl with Alt is 5. All three give 7, whose prefix is empty, so S
// with 7 becomes plain "S".
constexpr int kCtrl = 1, kShift = 2, kAlt = 4;

struct Case {
    int key;
    int state;
    const char* text;  // nullptr: nothing is written
};

TEST(HotkeyCapture, KeyPressesBecomeTexts) {
    const Case cases[] = {
        {'S', kCtrl | kAlt, "Ctrl + Alt + S"},
        {0x11, 0, "Ctrl + "},          // Ctrl alone, state not yet set
        {0x11, kCtrl, "Ctrl + "},      // Ctrl alone, state already set
        {0x10, 0, "Shift + "},
        {0x12, 0, "Alt + "},
        {0x08, kCtrl, "Ctrl + "},      // Backspace
        {0x0D, kCtrl, "Ctrl + "},      // Enter
        {0x09, kCtrl, "Ctrl + "},      // Tab has no name
        {'S', kCtrl | kShift | kAlt, "S"},
        {'A', 0, nullptr},
        {0x74, 0, nullptr},
        {0xBF, kCtrl, "Ctrl + /"},
        {0xC0, kAlt, "Alt + \\"},
        {0x74, kAlt, "Alt + F5"},
        {0x7F, kShift, "Shift + F16"},
        {0x27, kCtrl | kShift, "Ctrl + Shift + →"},
        {0x25, kAlt, "Alt + ←"},
        {0x26, kAlt, "Alt + ↑"},
        {0x28, kAlt, "Alt + ↓"},
        {0x14, kCtrl, "Ctrl + Caps Lock"},
        {0x20, kShift | kAlt, "Shift + Alt + 空格"},
        {'7', kCtrl | kShift, "Ctrl + Shift + 7"},
        {0x6B, kCtrl, "Ctrl + +"},
        {0x2E, kCtrl | kAlt, "Ctrl + Alt + Del"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " state " << c.state);
        HotkeyCapture capture;
        const auto text = capture.OnKeyDown(c.key, c.state);
        if (c.text) {
            // Stops the test before an empty optional would be dereferenced.
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, c.text);
        } else {
            EXPECT_FALSE(text.has_value());
        }
    }
}

TEST(HotkeyCapture, SameTextTwiceInARowIsWrittenOnce) {
    HotkeyCapture capture;
    // The "-" stands for "nothing to write", which no expected text equals.
    EXPECT_EQ(capture.OnKeyDown(0x74, kAlt).value_or("-"), "Alt + F5");
    EXPECT_FALSE(capture.OnKeyDown(0x74, kAlt).has_value());
    // A plain key writes nothing and keeps the last text.
    EXPECT_FALSE(capture.OnKeyDown('A', 0).has_value());
    EXPECT_FALSE(capture.OnKeyDown(0x74, kAlt).has_value());
    // A different text replaces the remembered one, so Alt + F5 is reported again below.
    EXPECT_EQ(capture.OnKeyDown(0x12, kAlt).value_or("-"), "Alt + ");
    EXPECT_EQ(capture.OnKeyDown(0x74, kAlt).value_or("-"), "Alt + F5");
}

TEST(HotkeyCapture, KeyNamesOutsideTheTableAreEmpty) {
    // The sum 0xBC + 0x20 is 0xDC.
    for (int key : {0x00, 0x09, 0x2F, 0x3A, 0x40, 0x5B, 0x60, 0x80, 0xBC + 0x20, 0xFF})
        EXPECT_EQ(KeyName(key), "") << key;
    EXPECT_EQ(ModifierPrefix(7), "");
    EXPECT_EQ(ModifierPrefix(0), "");
}

TEST(PreviewText, UsesTheSecondUpdateLineOnlyWhenItsLastPartHoldsText) {
    EXPECT_EQ(PreviewTextFor({}).text, "高亮歌词  普通歌词");
    EXPECT_EQ(PreviewTextFor({}).percent, 50);
    // Six lines and text after the bar give 48. An empty last part, a missing bar or five lines
    // fall back to 50.
    const PreviewText t = PreviewTextFor({"1", "a|新歌词", "3", "4", "5", "6"});
    EXPECT_EQ(t.text, "a|新歌词");
    EXPECT_EQ(t.percent, 48);
    EXPECT_EQ(PreviewTextFor({"1", "a|", "3", "4", "5", "6"}).percent, 50);
    EXPECT_EQ(PreviewTextFor({"1", "no bar", "3", "4", "5", "6"}).percent, 50);
    EXPECT_EQ(PreviewTextFor({"1", "a|b", "3", "4", "5"}).percent, 50);
}

}  // namespace
}  // namespace quavio::settings
