// Running the test thread's messages while it waits for windows, timers and
// posted reports.
#pragma once
#include <windows.h>

namespace quavio::test {

// Dispatches the thread's messages for about `ms` milliseconds.
inline void Pump(DWORD ms = 50) {
    DWORD until = GetTickCount() + ms;
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    } while (GetTickCount() < until);
}

// Pumps until done() holds (true) or `ms` have passed (false).
template <class Pred>
bool PumpUntil(Pred done, DWORD ms = 20000) {
    DWORD until = GetTickCount() + ms;
    while (!done()) {
        if (GetTickCount() > until) return false;
        Pump(20);
    }
    return true;
}

}  // namespace quavio::test
