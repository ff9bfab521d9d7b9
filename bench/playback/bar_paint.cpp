// bar_paint [rounds]: the player bar's periodic repaints on a real window of
// the bar's layout (a skin host, the bar's opaque panel, its progress slider
// and time label): a slider repaint as the program makes it (composed from
// the cached pixels) beside the same drawn straight with GDI+ (through
// WM_PRINTCLIENT), and a repaint of the time label with a new text. Prints
// the time of each.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "platform/forms/forms.h"

namespace {

using namespace quavio::forms;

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

// A 32-bit DIB to print a window's client into.
struct PrintTarget {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    PrintTarget(int w, int h) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~PrintTarget() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? atoi(argv[1]) : 200;
    Form form;
    FormSpec spec;
    spec.caption = "bar_paint";
    spec.bounds = Rect{0, 0, 960, 200};
    form.Create(spec);
    SkinHost host;
    host.Create(form);
    form.Load(true);
    GroupBox panel;
    panel.Create(host.hwnd(), Rect{16, 0, 920, 160});
    panel.SetFill(palette::kSurface);
    Slider progress;
    progress.Create(panel.hwnd(), Rect{176, 29, 424, 16}, 0, 1000);
    Label time;
    time.Create(panel.hwnd(), Rect{502, 8, 90, 24}, "00:00 / 04:00");
    Pump();
    Sleep(200);
    Pump();

    // Positions a song of four minutes passes, a pixel or so apart.
    auto position = [](int i) { return 20 + (i * 7) % 960; };
    double t0 = Now();
    for (int i = 0; i < rounds; ++i) {
        progress.SetPosition(position(i));
        InvalidateRect(progress.hwnd(), nullptr, FALSE);
        UpdateWindow(progress.hwnd());
    }
    double composed = (Now() - t0) / rounds;

    PrintTarget target(424, 16);
    t0 = Now();
    for (int i = 0; i < rounds; ++i) {
        progress.SetPosition(position(i));
        SendMessageW(progress.hwnd(), WM_PRINTCLIENT, WPARAM(target.dc), PRF_CLIENT);
    }
    GdiFlush();
    double straight = (Now() - t0) / rounds;

    t0 = Now();
    for (int i = 0; i < rounds; ++i) {
        char text[32];
        snprintf(text, sizeof(text), "%02d:%02d / 04:00", i / 60 % 60, i % 60);
        time.SetText(text);
        UpdateWindow(time.hwnd());
    }
    double label = (Now() - t0) / rounds;

    printf("slider repaint: composed %.3f ms, drawn straight %.3f ms (%.1fx)\n", composed, straight,
           composed > 0 ? straight / composed : 0.0);
    printf("time label repaint: %.3f ms\n", label);
    return 0;
}
