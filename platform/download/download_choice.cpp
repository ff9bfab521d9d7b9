#include "platform/download/download_choice.h"

namespace quavio {

namespace {

constexpr wchar_t kClass[] = L"QuavioDownloadChoice";

LRESULT CALLBACK ChoiceProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    } else if (msg == WM_NCDESTROY) {
        auto* module = reinterpret_cast<DownloadModule*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (module && module->window == hwnd) module->window = nullptr;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);  // WM_CLOSE destroys the window
}

HINSTANCE ThisModule() {
    HMODULE m = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ChoiceProc), &m);
    return m;
}

std::string Copy(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

HWND CreateChoiceWindow(DownloadModule& module, HWND owner) {
    if (module.window && IsWindow(module.window)) return module.window;
    HINSTANCE instance = ThisModule();
    WNDCLASSW wc{};
    wc.lpfnWndProc = ChoiceProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
    module.window = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"下载选择", WS_POPUP | WS_CAPTION,
                                    0, 0, 320, 200, owner, nullptr, instance, &module);
    return module.window;
}

void KeepRequest(DownloadModule& module, const char* video, const char* lossless,
                 const char* play, const char* high, const char* copy, const char* title,
                 int32_t choice) {
    QualityRequest r;
    r.video_hash = Copy(video);
    r.lossless_hash = Copy(lossless);
    r.play_hash = Copy(play);
    r.high_hash = Copy(high);
    r.copy_hash = Copy(copy);
    r.title = Copy(title);
    r.choice = choice;
    module.last = std::move(r);
    module.has_request = true;
}

}  // namespace quavio
