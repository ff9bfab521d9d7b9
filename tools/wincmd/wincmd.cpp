// Test helper run under Wine: waits for and closes top-level windows by title.
//   wincmd wait <title> [timeout ms]   exit 0 once a visible window has the title
//   wincmd close <title>               posts WM_CLOSE to it; exit 1 when none
//   wincmd rect <title>                prints "left top width height"
#include <windows.h>

#include <stdio.h>

#include <string>

namespace {

// The largest visible window with the title: a program's main window wins
// over small helper windows that happen to show the same text.
HWND FindVisible(const std::wstring& title) {
    HWND best = nullptr;
    long best_area = -1;
    HWND h = nullptr;
    while ((h = FindWindowExW(nullptr, h, nullptr, title.c_str())) != nullptr) {
        if (!IsWindowVisible(h)) continue;
        RECT r{};
        GetWindowRect(h, &r);
        long area = static_cast<long>(r.right - r.left) * (r.bottom - r.top);
        if (area > best_area) {
            best = h;
            best_area = area;
        }
    }
    return best;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: wincmd wait|close|rect <title> [timeout ms]\n");
        return 2;
    }
    std::wstring verb = argv[1];
    std::wstring title = argv[2];
    if (verb == L"wait") {
        DWORD timeout = argc > 3 ? wcstoul(argv[3], nullptr, 10) : 20000;
        DWORD start = GetTickCount();
        while (!FindVisible(title)) {
            if (GetTickCount() - start > timeout) return 1;
            Sleep(50);
        }
        return 0;
    }
    HWND h = FindVisible(title);
    if (!h) return 1;
    if (verb == L"close") return PostMessageW(h, WM_CLOSE, 0, 0) ? 0 : 1;
    if (verb == L"rect") {
        RECT r{};
        GetWindowRect(h, &r);
        printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return 0;
    }
    return 2;
}
