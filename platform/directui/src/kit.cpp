#include "platform/directui/kit.h"

#include <commctrl.h>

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

HINSTANCE KitInstance() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&KitInstance), &module);
    return module;
}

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

std::wstring Wide(const std::string& gbk) {
    if (gbk.empty()) return std::wstring();
    int n = MultiByteToWideChar(936, 0, gbk.data(), int(gbk.size()), nullptr, 0);
    std::wstring out(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(936, 0, gbk.data(), int(gbk.size()), &out[0], n);
    return out;
}

}  // namespace quavio::dui
