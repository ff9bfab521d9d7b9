#include "modules/search/seekdemo/busy_ring.h"

#include <objidl.h>

#include <algorithm>
#include <cmath>
// GDI+ wants min and max in scope.
using std::max;
using std::min;
#include <gdiplus.h>

#include "platform/forms/colour.h"

namespace quavio::search::demo {

namespace {
constexpr int kDots = 10;
constexpr int kStepMs = 80;
constexpr double kPi = 3.14159265358979;
}  // namespace

bool BusyRing::Create(HWND parent, const forms::Rect& r) {
    if (!CreateKitWindow(parent, r, WS_CHILD | WS_CLIPSIBLINGS, 0)) return false;
    timer_.on_tick = [this] {
        phase_ = (phase_ + 1) % kDots;
        Redraw();
    };
    return true;
}

void BusyRing::Start() {
    phase_ = 0;
    Show(true);
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    timer_.SetInterval(kStepMs);
}

void BusyRing::Stop() {
    timer_.Stop();
    Hide();
}

void BusyRing::Paint(HDC dc, const RECT& client) {
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const float cx = client.right / 2.0f, cy = client.bottom / 2.0f;
    const float radius = std::min(cx, cy) * 0.66f;
    const float dot = std::max(3.0f, radius * 0.3f);
    const forms::Argb accent = forms::palette::kAccent;
    for (int i = 0; i < kDots; ++i) {
        const double angle = 2 * kPi * i / kDots - kPi / 2;
        const int age = (phase_ - i + kDots) % kDots;
        const BYTE alpha = BYTE(std::max(40, 255 - age * 24));
        Gdiplus::SolidBrush brush(Gdiplus::Color(alpha, BYTE(accent >> 16), BYTE(accent >> 8), BYTE(accent)));
        const float x = cx + float(std::cos(angle)) * radius, y = cy + float(std::sin(angle)) * radius;
        const float d = age == 0 ? dot * 1.3f : dot;
        g.FillEllipse(&brush, x - d / 2, y - d / 2, d, d);
    }
}

}  // namespace quavio::search::demo
