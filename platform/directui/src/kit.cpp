#include "platform/directui/kit.h"

#include <commctrl.h>

#include "common/text_convert.h"
#include "common/threads.h"
#include "platform/directui/gdiplus_inc.h"

namespace quavio::dui {

namespace {

// What the kit keeps per module (each module links its own copy).
struct KitState {
    ULONG_PTR gdiplus_token = 0;
    bool started = false;
    ATOM window_class = 0;
};

KitState& Kit() {
    static KitState state;
    return state;
}

}  // namespace

HINSTANCE KitInstance() { return ThisModule(); }

bool StartKit() {
    KitState& kit = Kit();
    if (kit.started) return true;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&kit.gdiplus_token, &input, nullptr) != Gdiplus::Ok) return false;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    kit.started = true;
    return true;
}

const wchar_t* KitClassName() {
    // Each module that links the kit registers its own class name, so two
    // modules in one process never share a window procedure.
    static wchar_t name[64];
    KitState& kit = Kit();
    if (!kit.window_class) {
        wsprintfW(name, L"QuavioDirectUI_%p", static_cast<void*>(KitInstance()));
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = KitInstance();
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        wc.lpszClassName = name;
        kit.window_class = RegisterClassExW(&wc);
    }
    return name;
}

std::wstring Wide(const std::string& gbk) { return GbkToWide(gbk); }

}  // namespace quavio::dui
