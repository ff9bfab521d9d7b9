// A host for Listdeck.dll: a top-level window "ListdeckHost" that embeds the
// list. Modes: show (init and run until closed), badhost (init with a window
// handle that does not exist). Exits with the message loop's code.
#include <windows.h>

#include <stdint.h>

#include <cstring>

using InitFn = HWND(__stdcall*)(int32_t, int32_t, int32_t, int32_t, int32_t, HWND, int32_t);

// Closing the host ends the message loop with code 0.
LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, m, w, l);
}

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "show";
    HMODULE dll = LoadLibraryA("Listdeck.dll");
    auto init = dll ? reinterpret_cast<InitFn>(GetProcAddress(dll, "播放列表_初始化")) : nullptr;
    if (!init) return 3;
    if (std::strcmp(mode, "badhost") == 0) {
        init(0, 0, 400, 306, 50, reinterpret_cast<HWND>(0x7FFF1234), 0);
        return 4;  // not reached: the module ends the process
    }
    HWND host = CreateWindowExW(0, L"STATIC", L"ListdeckHost", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 60, 60, 420,
                                340, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostProc));
    if (!init(0, 0, 412, 332, 50, host, 0)) return 5;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return int(msg.wParam);
}
