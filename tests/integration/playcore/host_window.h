// A stand-in for the program's main window: a dark top-level window with a
// skin-host child covering its client area, into which the bar embeds.
#pragma once
#include <windows.h>

namespace quavio::playcore::itest {

struct HostWindow {
    HWND main = nullptr;
    HWND skin = nullptr;
    // Visible at (x, y) with the given outer size.
    bool Create(const wchar_t* title, int x, int y, int width, int height);
    void Resize(int width, int height);
    void Destroy();
};

// Processes this thread's messages until pred() holds or timeout_ms passed.
template <class Pred>
bool PumpUntil(Pred pred, DWORD timeout_ms) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (pred()) return true;
        if (GetTickCount() - start > timeout_ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace quavio::playcore::itest
