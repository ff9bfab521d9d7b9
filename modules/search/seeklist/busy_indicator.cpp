#include "modules/search/seeklist/busy_indicator.h"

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
constexpr int kDots = 8;
constexpr int kStepMs = 90;
}  // namespace

bool BusyIndicator::Create(HWND parent, const forms::Rect& r) {
    if (!CreateKitWindow(parent, r, WS_CHILD | WS_CLIPSIBLINGS, 0)) return false;
    timer_.on_tick = [this] {
        phase_ = (phase_ + 1) % kDots;
        Redraw();
    };
    return true;
}

void BusyIndicator::Start() {
    phase_ = 0;
    Show(true);
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    timer_.SetInterval(kStepMs);
}

void BusyIndicator::Stop() {
    timer_.Stop();
    Hide();
}

void BusyIndicator::Paint(HDC dc, const RECT& client) {
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    float cx = client.right / 2.0f, cy = client.bottom / 2.0f;
    float radius = std::min(cx, cy) * 0.62f;
    float dot = std::max(3.0f, radius * 0.34f);
    for (int i = 0; i < kDots; ++i) {
        double angle = 2 * 3.14159265358979 * i / kDots - 3.14159265358979 / 2;
        int age = (phase_ - i + kDots) % kDots;
        BYTE alpha = BYTE(std::max(50, 255 - age * 28));
        forms::Argb accent = forms::palette::kAccent;
        Gdiplus::SolidBrush brush(Gdiplus::Color(alpha, BYTE(accent >> 16), BYTE(accent >> 8), BYTE(accent)));
        float x = cx + float(std::cos(angle)) * radius, y = cy + float(std::sin(angle)) * radius;
        float d = age == 0 ? dot * 1.25f : dot;
        g.FillEllipse(&brush, x - d / 2, y - d / 2, d, d);
    }
}

}  // namespace quavio::search
