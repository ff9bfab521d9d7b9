/*
 * Computes the shapes of a spectrum display, as bars with falling caps, scan lines or a mirrored
 * curve, and leaves the drawing to the caller. StepBars keeps its state in the caller's BarLevels,
 * so each call advances the animation by one frame.
 */
#include "modules/spectra/core/bars.h"

#include <cmath>

namespace quavio::spectra {

namespace {

constexpr float kTolerance = 1e-7f;

int Step(const BarStyle& style) {
    // A bar is drawn one pixel narrower than bar_width, hence the -1: width 5 and gap 2 give a
    // step of 6, with 4 drawn and 2 free.
    int step = style.bar_width + style.gap - 1;
    return step < 1 ? 1 : step;
}

}  // namespace

int BarCount(float width, const BarStyle& style, size_t count) {
    int limit = int(std::trunc(width));
    int step = Step(style);
    int bars = 0;
    // Width 20 and step 6 give bars at 1, 7, 13 and 19, so four.
    for (int x = 1; x <= limit && bars < kMaxBars && size_t(bars) < count; x += step) ++bars;
    return bars;
}

std::vector<BarShape> StepBars(BarLevels& levels, const float* values, size_t count, float width, float height,
                               const BarStyle& style) {
    std::vector<BarShape> bars;
    if (!values || count == 0) return bars;
    const int n = BarCount(width, style, count);
    const int step = Step(style);
    bars.reserve(n);
    for (int i = 0; i < n; ++i) {
        float& h = levels.heights[i];
        float& cap = levels.caps[i];
        float v = values[i];
        if (!std::isfinite(v)) v = 0;
        float target = std::trunc(double(v) * height * 10.0 > 1e9 ? 1e9f : float(double(v) * height * 10.0));
        // A louder value lifts the bar at once; otherwise it sinks by a fixed amount per call. At
        // height 100 a value of 0.25 gives 250, which is held to 98 with the cap at 99.
        if (target - h > kTolerance) {
            h = target;
            if (h - (height - 2) > kTolerance) {
                h = height - 2;
                cap = height - 1;
            }
            if (h - (cap + 1) > kTolerance) cap = h + 1;
        } else {
            h -= style.bar_fall;
            cap -= style.cap_fall;
            if (1 - h > kTolerance) h = 1;
            if (2 - cap > kTolerance) cap = 2;
        }
        BarShape s;
        s.index = i + 1;
        s.x = float(1 + i * step);
        s.top = std::trunc(height - h);
        s.width = std::trunc(float(style.bar_width - 1));
        s.bottom = height;
        s.has_cap = cap > 1;
        s.cap_y = std::trunc(height - cap);
        s.cap_x2 = s.x + style.bar_width - 2;
        bars.push_back(s);
    }
    return bars;
}

std::vector<float> ScanLineYs(float bottom, float height) {
    std::vector<float> ys;
    for (int d = 1; d <= int(height) - 1; d += 2) ys.push_back(bottom - d);
    return ys;
}

std::vector<CurvePoint> CurvePoints(const float* values, size_t count, float width, float height) {
    std::vector<CurvePoint> out;
    if (!values || count < 3) return out;
    std::vector<CurvePoint> p(count);
    const float limit = std::trunc(height);
    for (size_t i = 0; i < count; ++i) {
        float v = std::isfinite(values[i]) ? std::fabs(values[i]) : 0.0f;
        float m = std::trunc(v * 800 > 1e9f ? 1e9f : v * 800);
        if (m > limit) m = limit;
        p[i] = {float(i) * 3 + width / 2, height - m};
    }
    // The left half has count - 1 points, the centre one and the right half count - 3, so the
    // total is 2 * count - 3.
    out.reserve(2 * count - 3);
    // Points lie 3 pixels apart from the middle outwards. At width 100, point 2 is at x 56 and its
    // mirror image at 44.
    for (size_t i = count - 1; i >= 1; --i) out.push_back({width - p[i].x, p[i].y});
    out.push_back({width - p[0].x, p[0].y - 3});
    for (size_t i = 1; i + 2 < count; ++i) out.push_back(p[i]);
    return out;
}

}  // namespace quavio::spectra
