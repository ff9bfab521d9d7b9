// How the cached controls look, drawn straight with GDI+: the controls
// render their caches with these, and tests compare a composed repaint
// with them. Not a public header.
#pragma once
#include <string>

#include "platform/forms/src/kit.h"

namespace quavio::forms {

// A group box's fill, frame and caption over a client of width x height.
void DrawGroupBoxLook(Gdiplus::Graphics& g, float width, float height, const std::string& caption,
                      bool framed, Argb fill);

// A slider's parts over a client of width x height.
struct SliderLook {
    int width = 0;
    int height = 0;
    bool active = false;  // hovered or dragged
    bool enabled = true;
    bool operator==(const SliderLook& o) const {
        return width == o.width && height == o.height && active == o.active && enabled == o.enabled;
    }
};
struct SliderGeometry {
    float margin;  // where the track starts and ends (the thumb's radius)
    float cy;
    float track;   // its thickness
    float radius;  // the thumb's, for the look's state
};
SliderGeometry GeometryOf(const SliderLook& look);
// The thumb's centre for a share t (0..1) of the range: on the quarter
// pixel, the grid the thumb is drawn on.
float ThumbX(const SliderLook& look, float t);
void DrawSliderTrack(Gdiplus::Graphics& g, const SliderLook& look);
// The filled part of the track up to x (nothing when x is at the start).
void DrawSliderFill(Gdiplus::Graphics& g, const SliderLook& look, float x);
// The thumb at x as premultiplied pixels and where they go; false when it
// is too small or too large to supersample.
bool RenderSliderThumb(const SliderLook& look, float x, SupersampledImage* out);
// The whole slider drawn straight: track, fill and thumb at x.
void DrawSlider(Gdiplus::Graphics& g, const SliderLook& look, float x);

}  // namespace quavio::forms
