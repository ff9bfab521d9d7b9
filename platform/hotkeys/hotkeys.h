// The global hotkey service: a key combination registered for a window pair
// (main window, skin host) gets a positive id, and a press reaches the skin
// host as WM_HOTKEY with that id (the skin host reports it as a
// notification). Modifiers use 1 Ctrl, 2 Shift, 4 Alt.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <map>

namespace quavio {

constexpr int32_t kHotkeyCtrl = 1;
constexpr int32_t kHotkeyShift = 2;
constexpr int32_t kHotkeyAlt = 4;

// Windows' MOD_* flags for the 1/2/4 set; other bits are ignored.
UINT WindowsModifiers(int32_t modifiers);

// Hotkeys belong to the thread that registers them.
class HotkeyService {
public:
    HotkeyService() = default;
    ~HotkeyService();  // unregisters what is still registered
    HotkeyService(const HotkeyService&) = delete;
    HotkeyService& operator=(const HotkeyService&) = delete;

    // A positive id, or 0 when the combination cannot be registered (another
    // program holds it, no key, no window).
    int32_t Register(HWND main_window, HWND skin_host, int32_t modifiers, int32_t key);
    // Unknown or already removed ids are ignored.
    void Unregister(HWND main_window, int32_t id);

private:
    int32_t next_id_ = 1;
    std::map<int32_t, HWND> windows_;  // id -> window it is registered on
};

}  // namespace quavio
