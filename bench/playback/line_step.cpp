// line_step [rounds]: one sweep step of a desktop-lyrics line (compose from
// the cached layers and push) beside one full rebuild of the same line
// (paths, fills and push), on a real layered window of Lyricon's size with
// its default look. Prints the time of each and their ratio, and how much of
// a step the push to the screen alone takes.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "modules/lyricon/line/lumen_line_window.h"

namespace {

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? atoi(argv[1]) : 20;
    using quavio::lyricon::LumenLineWindow;
    quavio::lyricon::LumenModuleInit();
    LumenLineWindow line;
    line.Create(nullptr, 800, 40);
    line.SetFont("微软雅黑", 30, true);
    line.SetNormalStyle(0x00FF00, 0x00FFFF, 0, 1);
    line.SetHighlightStyle(0xC080FF, 0xFF0090, 0, 1);
    line.Resize(800, line.FittingHeight(40));
    const char* text = "第12行 桌面歌词的一行文字 Lyrics line";
    line.SetText(text, 0);
    Pump();

    int steps = 0;
    double t0 = Now();
    for (int r = 0; r < rounds; ++r) {
        for (int p = 2; p <= 100; ++p, ++steps) line.SetText(text, p);
        line.SetText(text, 0);
        ++steps;
        Pump();
    }
    double step_ms = (Now() - t0) / steps;

    int rebuilds = 0;
    t0 = Now();
    for (int r = 0; r < rounds / 4 + 1; ++r) {
        for (int p = 2; p <= 100; p += 7, ++rebuilds) {
            line.SetText(text, p);
            line.RenderFully();
        }
        Pump();
    }
    // Each rebuild above also composed its step first; take that out.
    double rebuild_ms = (Now() - t0) / rebuilds - step_ms;

    // The push alone: the system's share of a step, the same window updated
    // with a dirty rectangle as wide as a typical step's.
    const int w = line.width(), h = line.height();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    memcpy(bits, line.Pixels(), size_t(w) * size_t(h) * 4);
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof info;
    info.hdcSrc = memory;
    info.pptSrc = &source;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    int pushes = 0;
    t0 = Now();
    for (int r = 0; r < rounds; ++r) {
        for (int x = w / 4; x < w * 3 / 4; x += 6, ++pushes) {
            RECT dirty{x, 0, x + 6, h};
            info.prcDirty = &dirty;
            UpdateLayeredWindowIndirect(line.GetHandle(), &info);
        }
        Pump();
    }
    double push_ms = (Now() - t0) / pushes;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);

    printf("one sweep step:   %.3f ms (%d steps)\n", step_ms, steps);
    printf("  of it the push: %.3f ms (UpdateLayeredWindowIndirect alone, %d pushes)\n", push_ms, pushes);
    printf("one full rebuild: %.3f ms (%d rebuilds)\n", rebuild_ms, rebuilds);
    printf("ratio:            %.1fx\n", rebuild_ms / step_ms);
    return 0;
}
