// The main window until the skin kit lands: a fixed-size borderless window
// with a draggable caption and a close button, drawn with GDI.
#include "program/shell.h"

namespace quavio {

namespace {

constexpr wchar_t kClassName[] = L"QuavioMainWindow";
constexpr int kCaptionHeight = 40;
constexpr int kCloseSize = 28;

RECT CloseRect(HWND hwnd) {
    RECT c{};
    GetClientRect(hwnd, &c);
    return RECT{c.right - kCloseSize - 8, 6, c.right - 8, 6 + kCloseSize};
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c{};
    GetClientRect(hwnd, &c);
    // Vertical gradient from the caption's deep blue to the body's charcoal.
    TRIVERTEX v[2] = {{0, 0, 0x1E00, 0x2A00, 0x4A00, 0xFF00},
                      {c.right, c.bottom, 0x1200, 0x1400, 0x1C00, 0xFF00}};
    GRADIENT_RECT g{0, 1};
    GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);

    SetBkMode(dc, TRANSPARENT);
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                             L"微软雅黑");
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, RGB(0xE8, 0xEE, 0xFF));
    RECT title{16, 0, c.right - 60, kCaptionHeight};
    DrawTextW(dc, L"Quavio", -1, &title, DT_SINGLELINE | DT_VCENTER | DT_LEFT);

    RECT x = CloseRect(hwnd);
    SetTextColor(dc, RGB(0xC0, 0xC8, 0xE0));
    DrawTextW(dc, L"\u00D7", -1, &x, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCHITTEST: {
        POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        ScreenToClient(hwnd, &p);
        RECT x = CloseRect(hwnd);
        if (p.y < kCaptionHeight && !PtInRect(&x, p)) return HTCAPTION;
        return HTCLIENT;
    }
    case WM_LBUTTONUP: {
        POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        RECT x = CloseRect(hwnd);
        if (PtInRect(&x, p)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

HWND CreateMainWindow(Shell& shell) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = MainProc;
    wc.hInstance = shell.instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);

    int sw = GetSystemMetrics(SM_CXSCREEN);
    int sh = GetSystemMetrics(SM_CYSCREEN);
    HWND hwnd = CreateWindowExW(0, kClassName, L"Quavio", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                                (sw - kMainWidth) / 2, (sh - kMainHeight) / 2, kMainWidth, kMainHeight,
                                nullptr, nullptr, shell.instance, nullptr);
    shell.main_window = hwnd;
    return hwnd;
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

}  // namespace quavio
