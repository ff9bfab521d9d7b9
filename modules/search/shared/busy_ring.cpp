/*
 * Animates the ring with one counter: each timer tick moves phase_ on and redraws, and Paint works
 * out every dot from its distance behind phase_. Create installs the tick handler, so it has to
 * come before Start. GDI+ must be running when Paint is called.
 */
#include "modules/search/shared/busy_ring.h"

#include <objidl.h>

#include <algorithm>
#include <cmath>
// GDI+ wants min and max in scope.
using std::max;
using std::min;
#include <gdiplus.h>

#include "platform/forms/colour.h"

namespace quavio::search {

namespace {
constexpr double kPi = 3.14159265358979;
}  // namespace

bool BusyRing::Create(HWND parent, const forms::Rect& r) {
    if (!CreateKitWindow(parent, r, WS_CHILD | WS_CLIPSIBLINGS, 0)) return false;
    timer_.on_tick = [this] {
        phase_ = (phase_ + 1) % look_.dots;
        Redraw();
    };
    return true;
}

void BusyRing::Start() {
    phase_ = 0;
    Show(true);
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    timer_.SetInterval(look_.step_ms);
}

void BusyRing::Stop() {
    timer_.Stop();
    Hide();
}

void BusyRing::Paint(HDC dc, const RECT& client) {
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const int dots = look_.dots;
    const float cx = client.right / 2.0f, cy = client.bottom / 2.0f;
    // In a 48 pixel square with a radius share of 0.62, this gives 24 * 0.62, about 14.9 pixels.
    const float radius = std::min(cx, cy) * look_.radius;
    const float dot = std::max(3.0f, radius * look_.dot);
    const forms::Argb accent = forms::palette::kAccent;
    for (int i = 0; i < dots; ++i) {
        const double angle = 2 * kPi * i / dots - kPi / 2;
        // Adding dots keeps the remainder from going negative: with 8 dots, phase 1 and dot 3 give
        // an age of 6.
        const int age = (phase_ - i + dots) % dots;
        // With a fade of 28, age 1 gets alpha 227 and age 7 gets 59.
        const BYTE alpha = BYTE(std::max(look_.faintest, 255 - age * look_.fade));
        Gdiplus::SolidBrush brush(Gdiplus::Color(alpha, BYTE(accent >> 16), BYTE(accent >> 8), BYTE(accent)));
        const float x = cx + float(std::cos(angle)) * radius, y = cy + float(std::sin(angle)) * radius;
        const float d = age == 0 ? dot * look_.head : dot;
        g.FillEllipse(&brush, x - d / 2, y - d / 2, d, d);
    }
}

}  // namespace quavio::search
