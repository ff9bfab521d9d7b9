#include "tests/integration/playcore/host_window.h"

namespace quavio::playcore::itest {

namespace {

void PaintBody(HWND hwnd, bool caption) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c{};
    GetClientRect(hwnd, &c);
    TRIVERTEX v[2] = {{0, 0, 0x2200, 0x2700, 0x3300, 0xFF00}, {c.right, c.bottom, 0x1700, 0x1A00, 0x2100, 0xFF00}};
    GRADIENT_RECT g{0, 1};
    GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
    if (caption) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0xE8, 0xEB, 0xF0));
        HFONT f = CreateFontW(-18, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                              L"微软雅黑");
        HGDIOBJ old = SelectObject(dc, f);
        RECT t{16, 0, c.right, 40};
        DrawTextW(dc, L"Quavio", -1, &t, DT_SINGLELINE | DT_VCENTER);
        SelectObject(dc, old);
        DeleteObject(f);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK SkinProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg == WM_PAINT) {
        PaintBody(hwnd, true);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg == WM_SIZE) {
        HWND skin = GetWindow(hwnd, GW_CHILD);
        if (skin) MoveWindow(skin, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

bool HostWindow::Create(const wchar_t* title, int x, int y, int width, int height) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = L"PlaycoreTestMain";
    RegisterClassW(&wc);
    wc.lpfnWndProc = SkinProc;
    wc.lpszClassName = L"PlaycoreTestSkin";
    RegisterClassW(&wc);
    main = CreateWindowExW(0, L"PlaycoreTestMain", title, WS_POPUP | WS_CLIPCHILDREN, x, y, width, height,
                           nullptr, nullptr, inst, nullptr);
    if (!main) return false;
    skin = CreateWindowExW(0, L"PlaycoreTestSkin", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                           height, main, nullptr, inst, nullptr);
    ShowWindow(main, SW_SHOWNOACTIVATE);
    UpdateWindow(main);
    return skin != nullptr;
}

void HostWindow::Resize(int width, int height) {
    SetWindowPos(main, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostWindow::Destroy() {
    if (main) DestroyWindow(main);
    main = skin = nullptr;
}

}  // namespace quavio::playcore::itest
