// The spectrum bar maths: spectrum values to bar and cap heights that rise
// at once and fall by fixed steps per frame, the bar geometry, the scan
// lines and the mirrored curve. Platform-free: no windows.h.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

namespace quavio::spectra {

constexpr int kMaxBars = 128;

// Heights and caps persist from frame to frame.
struct BarLevels {
    float heights[kMaxBars] = {};
    float caps[kMaxBars] = {};
};

struct BarStyle {
    int bar_width = 5;
    int gap = 1;
    int bar_fall = 3;  // pixels a bar falls per frame
    int cap_fall = 1;  // pixels a cap falls per frame
};

// One bar of a frame, in client pixels: the bar rectangle reaches from top
// down to the client's bottom; the cap line runs from x to cap_x2 at cap_y.
struct BarShape {
    int index = 0;  // 1-based
    float x = 0;
    float top = 0;
    float width = 0;
    float bottom = 0;
    bool has_cap = false;
    float cap_y = 0;
    float cap_x2 = 0;
};

// How many bars fit a width: x = 1, 1 + step, ... while x <= width, at most
// kMaxBars (and at most count values).
int BarCount(float width, const BarStyle& style, size_t count = kMaxBars);

// One frame: updates the levels from the values (value i feeds bar i) and
// returns the bars to draw.
std::vector<BarShape> StepBars(BarLevels& levels, const float* values, size_t count, float width, float height,
                               const BarStyle& style);

// The y positions of the scan lines across a bar: 1, 3, 5, ... pixels above
// its bottom, up to its height - 1.
std::vector<float> ScanLineYs(float bottom, float height);

struct CurvePoint {
    float x = 0;
    float y = 0;
};
// The mirrored curve through the values: 2n - 3 points (none below n = 3).
std::vector<CurvePoint> CurvePoints(const float* values, size_t count, float width, float height);

}  // namespace quavio::spectra
