#include "platform/hotkeys/hotkeys.h"

namespace quavio {

namespace {

// Ids an application may use for RegisterHotKey.
constexpr int32_t kLastId = 0xBFFF;

}  // namespace

UINT WindowsModifiers(int32_t modifiers) {
    UINT m = 0;
    if (modifiers & kHotkeyCtrl) m |= MOD_CONTROL;
    if (modifiers & kHotkeyShift) m |= MOD_SHIFT;
    if (modifiers & kHotkeyAlt) m |= MOD_ALT;
    return m;
}

HotkeyService::~HotkeyService() {
    for (const auto& [id, window] : windows_) UnregisterHotKey(window, id);
}

int32_t HotkeyService::Register(HWND main_window, HWND skin_host, int32_t modifiers, int32_t key) {
    HWND target = skin_host ? skin_host : main_window;
    if (key <= 0 || key > 0xFE || !target || next_id_ > kLastId) return 0;
    const int32_t id = next_id_;
    if (!RegisterHotKey(target, id, WindowsModifiers(modifiers), static_cast<UINT>(key))) return 0;
    ++next_id_;
    windows_[id] = target;
    return id;
}

void HotkeyService::Unregister(HWND, int32_t id) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    UnregisterHotKey(it->second, id);
    windows_.erase(it);
}

}  // namespace quavio
