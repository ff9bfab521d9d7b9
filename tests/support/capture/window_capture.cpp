#include "tests/support/capture/window_capture.h"

#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

namespace quavio::test {

namespace {

// Fills f from whatever copy() draws into a 32-bit DIB of the window's
// client size.
template <typename Copy>
Frame CaptureWith(HWND window, Copy copy) {
    Frame f;
    RECT rc;
    GetClientRect(window, &rc);
    f.width = rc.right;
    f.height = rc.bottom;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = f.width;
    bi.bmiHeader.biHeight = -f.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    copy(dc, f.width, f.height);
    GdiFlush();
    if (bits) {
        auto* p = static_cast<uint32_t*>(bits);
        f.pixels.assign(p, p + size_t(f.width) * f.height);
    } else {
        f.width = f.height = 0;
    }
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return f;
}

}  // namespace

Frame CaptureShown(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    return CaptureWith(window, [&](HDC dc, int w, int h) {
        HDC shown = GetDC(window);
        BitBlt(dc, 0, 0, w, h, shown, 0, 0, SRCCOPY);
        ReleaseDC(window, shown);
    });
}

Frame CaptureClient(HWND window) {
    return CaptureWith(window, [&](HDC dc, int, int) {
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
}

bool SaveScreenPng(HWND window, const wchar_t* path) {
    RECT r;
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bmp);
    BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(dc, old);
    Gdiplus::Status saved;
    {
        Gdiplus::Bitmap image(bmp, nullptr);
        CLSID png{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        saved = image.Save(path, &png, nullptr);
    }
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return saved == Gdiplus::Ok;
}

}  // namespace quavio::test
