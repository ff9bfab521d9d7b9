#include "platform/directui/host.h"

#include <commctrl.h>

namespace quavio::dui {

namespace {
constexpr UINT_PTR kSubclassId = 0x4455;  // "DU"
}

Host::~Host() { Detach(); }

bool Host::Attach(HWND window, Argb background, uint8_t alpha) {
    if (!IsWindow(window)) return false;
    Detach();
    hwnd_ = window;
    background_ = background;
    if (!SetWindowSubclass(window, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        hwnd_ = nullptr;
        return false;
    }
    if (alpha < 255 && !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA);
    }
    InvalidateRect(window, nullptr, TRUE);
    return true;
}

void Host::Detach() {
    if (hwnd_ && IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, Proc, kSubclassId);
    hwnd_ = nullptr;
}

LRESULT CALLBACK Host::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    Host* self = reinterpret_cast<Host*>(data);
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        Argb c = self->background_;
        HBRUSH brush = CreateSolidBrush(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
        FillRect(reinterpret_cast<HDC>(wp), &rc, brush);
        DeleteObject(brush);
        return 1;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, Proc, kSubclassId);
        self->hwnd_ = nullptr;
        break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace quavio::dui
