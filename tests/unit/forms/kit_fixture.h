// A form with a skin host, and message pumping, for the kit's tests.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/forms/forms.h"

namespace quavio::forms::test {

// Handles everything that is already queued.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Pumps until done() or about two seconds passed.
template <typename F>
bool PumpUntil(F done) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 2000) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Pump();
    }
    return true;
}

inline LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// A user click at a client point of a kit window.
inline void Click(HWND hwnd, int x, int y) {
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, At(x, y));
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, At(x, y));
}

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormSpec spec;
        spec.caption = "Kit Test";
        spec.bounds = Rect{50, 40, 500, 360};
        ASSERT_TRUE(form.Create(spec));
        ASSERT_TRUE(host.Create(form));
        form.Load(true);
        Pump();
    }
    void TearDown() override {
        form.Destroy();
        Pump();
    }
    HWND root() const { return host.hwnd(); }

    Form form;
    SkinHost host;
};

}  // namespace quavio::forms::test
