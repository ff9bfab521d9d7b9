// Helpers of the kit tests: a host window, pumping, and frame pixels.
#pragma once
#include <windows.h>

#include <stdint.h>

#include <vector>

#include "platform/directui/control.h"

namespace quavio::dui::test {

inline HWND MakeHost(int w = 400, int h = 300) {
    return CreateWindowExW(0, L"STATIC", L"KitHost", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, w, h, nullptr,
                           nullptr, nullptr, nullptr);
}

inline void Pump() {
    MSG msg;
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

// 0x00RRGGBB of a pixel of the control's retained frame.
inline uint32_t Pixel(const Control& c, int x, int y) {
    int w = 0, h = 0;
    const uint32_t* p = c.FramePixels(&w, &h);
    if (!p || x < 0 || y < 0 || x >= w || y >= h) return 0xFF000000u;
    return p[size_t(y) * w + x] & 0xFFFFFF;
}

// PNG bytes of a solid w x h picture.
inline std::vector<uint8_t> SolidPng(int w, int h, uint32_t argb) {
    std::vector<uint8_t> out;
    Gdiplus::Bitmap bmp(w, h, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&bmp);
        g.Clear(Gdiplus::Color(argb));
    }
    IStream* s = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &s);
    CLSID png{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    if (bmp.Save(s, &png, nullptr) == Gdiplus::Ok) {
        STATSTG st{};
        s->Stat(&st, STATFLAG_NONAME);
        LARGE_INTEGER zero{};
        s->Seek(zero, STREAM_SEEK_SET, nullptr);
        out.resize(size_t(st.cbSize.QuadPart));
        ULONG got = 0;
        s->Read(out.data(), ULONG(out.size()), &got);
        out.resize(got);
    }
    s->Release();
    return out;
}

}  // namespace quavio::dui::test
