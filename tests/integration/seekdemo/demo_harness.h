// Test support for Seekdemo.dll under a host: the service settings, the
// exports bound by name, the host window, the module's list and its cells.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "common/config.h"
#include "common/config_keys.h"
#include "common/paths.h"

namespace quavio::demo_test {

typedef HWND(__stdcall* EnterFn)(HWND parent, int32_t x, int32_t y, int32_t width, int32_t height,
                                 int32_t command_callback);
typedef void(__stdcall* SearchFn)(const char* keyword);

constexpr int kListWidth = 680;
constexpr int kListHeight = 420;
constexpr int kHeader = 30;
constexpr int kRow = 30;

// Left edges of columns 1 to 9.
constexpr int kColumnLeft[] = {0, 0, 40, 90, 290, 440, 500, 560, 590, 620};
constexpr int kColumnWidth[] = {0, 40, 50, 200, 150, 60, 60, 30, 30, 30};

inline void SetService(const std::string& host, const std::string& sign = "demo") {
    EnsureFolder(ProgramFolder() + "\\data");
    WriteConfigText(cfg::kServices, cfg::kSearchHost, host);
    WriteConfigText(cfg::kServices, cfg::kSearchSign, sign);
}

struct Exports {
    HMODULE module = nullptr;
    EnterFn enter = nullptr;
    SearchFn search = nullptr;
    bool Load() {
        module = LoadLibraryA("Seekdemo.dll");
        if (!module) return false;
        enter = reinterpret_cast<EnterFn>(GetProcAddress(module, "测试入口"));
        search = reinterpret_cast<SearchFn>(GetProcAddress(module, "接口_搜索歌曲"));
        return enter && search;
    }
};

inline LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// A plain top-level window for the module to live in.
inline HWND CreateHost(const wchar_t* title, int width, int height) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SeekdemoHost";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(0x1E, 0x22, 0x2A));
    RegisterClassW(&wc);
    return CreateWindowExW(0, L"SeekdemoHost", title, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, width,
                           height, nullptr, nullptr, wc.hInstance, nullptr);
}

struct LargestWindow {
    HWND hwnd = nullptr;
    long area = 0;
};

inline BOOL CALLBACK KeepLargest(HWND c, LPARAM lp) {
    auto* best = reinterpret_cast<LargestWindow*>(lp);
    RECT r;
    GetClientRect(c, &r);
    const long area = long(r.right) * r.bottom;
    if (area >= best->area) best->area = area, best->hwnd = c;
    return TRUE;
}

// The module's list: the deepest of its largest windows (the skin host and
// the background panel below it have the same size).
inline HWND FindList(HWND module_window) {
    LargestWindow best;
    EnumChildWindows(module_window, KeepLargest, reinterpret_cast<LPARAM>(&best));
    return best.hwnd;
}

// Centre of a cell in the list's client coordinates.
inline POINT CellPoint(int row, int column) {
    return POINT{kColumnLeft[column] + kColumnWidth[column] / 2, kHeader + (row - 1) * kRow + kRow / 2};
}

inline bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

inline void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

}  // namespace quavio::demo_test
