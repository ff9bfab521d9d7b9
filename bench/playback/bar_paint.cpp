// bar_paint [rounds]: the player bar's periodic repaints on a real window of
// the bar's layout (a skin host, the bar's opaque panel, its progress slider
// and time label): a slider repaint as the program makes it (composed from
// the cached pixels) beside the same drawn straight with GDI+ (through
// WM_PRINTCLIENT), a repaint that draws nothing (the window system's own
// share), and a repaint of the time label with a new text. Prints the time
// and the thread's processor time of each.
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "platform/forms/forms.h"
#include "platform/forms/src/pixel_surface.h"

namespace {

using namespace quavio::forms;

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

// The thread's own processor time so far, in ms.
double Cpu() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& f) { return double((uint64_t(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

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
    double t0 = Now(), c0 = Cpu();
    for (int i = 0; i < rounds; ++i) {
        progress.SetPosition(position(i));
        InvalidateRect(progress.hwnd(), nullptr, FALSE);
        UpdateWindow(progress.hwnd());
    }
    double composed = (Now() - t0) / rounds, composed_cpu = (Cpu() - c0) / rounds;

    PixelSurface target;
    target.Ensure(424, 16);
    t0 = Now();
    c0 = Cpu();
    for (int i = 0; i < rounds; ++i) {
        progress.SetPosition(position(i));
        SendMessageW(progress.hwnd(), WM_PRINTCLIENT, WPARAM(target.dc()), PRF_CLIENT);
    }
    GdiFlush();
    double straight = (Now() - t0) / rounds, straight_cpu = (Cpu() - c0) / rounds;

    // The window system's share of a repaint: the same with nothing drawn.
    Label blank;
    blank.Create(panel.hwnd(), Rect{176, 60, 424, 16}, "");
    Pump();
    t0 = Now();
    c0 = Cpu();
    for (int i = 0; i < rounds; ++i) {
        InvalidateRect(blank.hwnd(), nullptr, FALSE);
        UpdateWindow(blank.hwnd());
    }
    double empty = (Now() - t0) / rounds, empty_cpu = (Cpu() - c0) / rounds;

    t0 = Now();
    c0 = Cpu();
    for (int i = 0; i < rounds; ++i) {
        char text[32];
        snprintf(text, sizeof(text), "%02d:%02d / 04:00", i / 60 % 60, i % 60);
        time.SetText(text);
        UpdateWindow(time.hwnd());
    }
    double label = (Now() - t0) / rounds, label_cpu = (Cpu() - c0) / rounds;

    printf("slider repaint, composed from the caches: %.3f ms (processor %.3f ms)\n", composed, composed_cpu);
    printf("slider drawn straight (no window update): %.3f ms (processor %.3f ms)\n", straight, straight_cpu);
    printf("a repaint that draws nothing:             %.3f ms (processor %.3f ms)\n", empty, empty_cpu);
    printf("time label repaint with a new text:       %.3f ms (processor %.3f ms)\n", label, label_cpu);
    return 0;
}
