// Test side of Lyricon.dll: its exports by GBK name through the binder, the
// player command entry that records codes, the windows found from outside
// (line windows by class, toolbar buttons by position), config.ini beside
// the test and a message pump with a deadline.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/binder.h"
#include "common/config.h"
#include "common/paths.h"
#include "modules/contract/names.h"

namespace quavio::lyricon::itest {

inline std::vector<int32_t>& Codes() {
    static std::vector<int32_t> codes;
    return codes;
}
inline void __stdcall RecordCode(int32_t code) { Codes().push_back(code); }
inline std::vector<int32_t>& OtherCodes() {
    static std::vector<int32_t> codes;
    return codes;
}
inline void __stdcall RecordOther(int32_t code) { OtherCodes().push_back(code); }

inline Binder& Dll() {
    static Binder binder;
    return binder;
}
template <class... A>
int32_t Call(const char* name, A... args) {
    return Dll().Call(names::kLyriconDll, name, args...);
}

inline void PumpFor(DWORD ms) {
    DWORD until = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (GetTickCount() < until);
}
// Pumps until the condition holds or the deadline passes.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 5000) {
    DWORD until = GetTickCount() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        if (GetTickCount() >= until) return false;
        Sleep(5);
    }
}

struct LineSearch {
    HWND host;
    std::vector<HWND> found;
};
inline BOOL CALLBACK CollectLine(HWND h, LPARAM lp) {
    auto* c = reinterpret_cast<LineSearch*>(lp);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == "LumenLyricsWindow" && GetWindow(h, GW_OWNER) == c->host) c->found.push_back(h);
    return TRUE;
}

// The two line windows owned by the host, left one first.
inline std::vector<HWND> LineWindows(HWND host) {
    LineSearch ctx{host, {}};
    EnumWindows(CollectLine, reinterpret_cast<LPARAM>(&ctx));
    if (ctx.found.size() == 2) {
        RECT a, b;
        GetWindowRect(ctx.found[0], &a);
        GetWindowRect(ctx.found[1], &b);
        if (a.left > b.left) std::swap(ctx.found[0], ctx.found[1]);
    }
    return ctx.found;
}

// The GBK text a line window shows and its percentage.
inline std::string LineText(HWND line) {
    wchar_t buf[512] = {};
    GetWindowTextW(line, buf, 512);
    char out[1024] = {};
    WideCharToMultiByte(936, 0, buf, -1, out, sizeof out, nullptr, nullptr);
    return out;
}
inline int LinePercent(HWND line) { return int(SendMessageW(line, WM_APP + 0x175, 0, 0)); }

// The form's skin host (its first child).
inline HWND SkinOf(HWND form) { return GetWindow(form, GW_CHILD); }

// Clicks the control at (x, y) of the skin host.
inline bool ClickAt(HWND skin, int x, int y, bool twice = false) {
    POINT p{x, y};
    HWND target = ChildWindowFromPointEx(skin, p, CWP_ALL);
    if (!target || target == skin) return false;
    MapWindowPoints(skin, target, &p, 1);
    LPARAM lp = MAKELPARAM(p.x, p.y);
    SendMessageW(target, WM_MOUSEMOVE, 0, lp);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, lp);
    SendMessageW(target, WM_LBUTTONUP, 0, lp);
    if (twice) {
        SendMessageW(target, WM_LBUTTONDBLCLK, MK_LBUTTON, lp);
        SendMessageW(target, WM_LBUTTONUP, 0, lp);
    }
    return true;
}

inline std::string Here() { return ProgramFolder(); }
inline IniFile Ini() { return IniFile(Here() + "\\data\\config.ini"); }

inline bool WriteFileText(const std::string& path, const std::string& text) {
    EnsureFolder(FolderOf(path));
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    return true;
}
inline bool ReadFileText(const std::string& path, std::string* text) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    text->clear();
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
    fclose(f);
    return true;
}

inline std::string BitText(const std::string& bytes) {
    std::string bits;
    for (unsigned char c : bytes)
        for (int b = 7; b >= 0; --b) bits += (c >> b) & 1 ? '1' : '0';
    return bits;
}

}  // namespace quavio::lyricon::itest
