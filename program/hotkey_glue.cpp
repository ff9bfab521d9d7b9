#include "common/binder.h"
#include "common/config.h"
#include "common/config_keys.h"
#include "modules/contract/names.h"
#include "platform/forms/message_box.h"
#include "program/core/hotkey_text.h"
#include "program/shell.h"

namespace quavio {

namespace {

// Registration order: the actions as the settings window lists them, which
// puts 显示隐藏歌词 before 锁定解锁歌词 (the record keeps them the other way).
constexpr int kRegistrationOrder[HotkeyIdRecord::kFieldCount] = {
    HotkeyIdRecord::kPlayPause, HotkeyIdRecord::kPrevious,   HotkeyIdRecord::kNext,
    HotkeyIdRecord::kForward,   HotkeyIdRecord::kBack,       HotkeyIdRecord::kVolumeUp,
    HotkeyIdRecord::kVolumeDown, HotkeyIdRecord::kMute,      HotkeyIdRecord::kToggleLyrics,
    HotkeyIdRecord::kToggleLock,
};

}  // namespace

int32_t RegisterHotkeyText(Shell& shell, std::string& text, int32_t& modifiers, int32_t& key) {
    const HotkeyCombination c = ParseHotkeyText(text);
    text = c.text;
    modifiers = c.modifiers;
    key = c.key;
    if (!c.valid) return 0;
    return shell.hotkey_service.Register(shell.main_window, shell.skin_host, c.modifiers, c.key);
}

void SetHotkeysEnabled(Shell& shell, int enable) {
    for (int32_t id : shell.hotkeys.ids)
        if (id > 0) shell.hotkey_service.Unregister(shell.main_window, id);
    if (!enable) return;
    const IniFile config = Config();
    for (int field : kRegistrationOrder) {
        const cfg::HotkeyKey& k = cfg::kHotkeyKeys[field];
        // Only what the user chose is taken from every other program: an
        // absent key registers nothing (the settings window shows its
        // default, and saving there registers it), and so does an empty one.
        std::string text = config.ReadText(cfg::kHotkeys, k.key, "");
        int32_t modifiers = 0;
        int32_t key = 0;
        const int32_t id = RegisterHotkeyText(shell, text, modifiers, key);
        shell.hotkeys.ids[field] = id;
        if (id == 0 && !text.empty())
            forms::ShowMessageBox(shell.main_window, text + "  注册热键失败,请更换热键重新注册", "",
                                  MB_ICONINFORMATION | MB_OK);
    }
}

void DispatchHotkey(Shell& shell, int32_t id) {
    const int32_t command = shell.hotkey_dispatch.Dispatch(shell.hotkeys, id, shell.clock());
    if (command >= 0) shell.modules.Call(names::kPlaycoreDll, names::kPlayCommand, command);
}

}  // namespace quavio
