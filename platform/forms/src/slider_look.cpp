#include <cmath>

#include "platform/forms/src/looks.h"

namespace quavio::forms {

SliderGeometry GeometryOf(const SliderLook& look) {
    SliderGeometry geo;
    float h = float(look.height);
    geo.margin = std::min(7.0f, h / 2 - 1);
    geo.cy = h / 2;
    geo.track = std::max(3.0f, std::min(4.0f, h / 4));
    geo.radius = look.active ? geo.margin : geo.margin * 0.72f;
    return geo;
}

float ThumbX(const SliderLook& look, float t) {
    float m = GeometryOf(look).margin;
    float x = m + t * (float(look.width) - 2 * m);
    return std::round(x * 4) / 4;
}

void DrawSliderTrack(Gdiplus::Graphics& g, const SliderLook& look) {
    SliderGeometry geo = GeometryOf(look);
    float w = float(look.width);
    FillRoundRect(g, Gdiplus::RectF(geo.margin, geo.cy - geo.track / 2, w - 2 * geo.margin, geo.track),
                  geo.track / 2, WithAlpha(palette::kBorder, 230));
}

void DrawSliderFill(Gdiplus::Graphics& g, const SliderLook& look, float x) {
    SliderGeometry geo = GeometryOf(look);
    if (x <= geo.margin) return;
    Argb fill = look.enabled ? (look.active ? palette::kAccentHover : palette::kAccent) : palette::kTextDisabled;
    FillRoundRect(g, Gdiplus::RectF(geo.margin, geo.cy - geo.track / 2, x - geo.margin, geo.track), geo.track / 2,
                  fill);
}

namespace {

Gdiplus::RectF ThumbArea(const SliderGeometry& geo, float x) {
    float r = geo.radius;
    return Gdiplus::RectF(x - r - 1, geo.cy - r - 1, 2 * r + 2, 2 * r + 3);
}

void DrawThumbShape(Gdiplus::Graphics& t, const SliderLook& look, const SliderGeometry& geo, float x) {
    float r = geo.radius, cy = geo.cy;
    Gdiplus::SolidBrush shadow(Gdiplus::Color(70, 0, 0, 0));
    t.FillEllipse(&shadow, x - r, cy - r + 1, 2 * r, 2 * r);
    Gdiplus::SolidBrush thumb(ToColor(look.enabled ? palette::kText : palette::kTextDisabled));
    t.FillEllipse(&thumb, x - r, cy - r, 2 * r, 2 * r);
    if (look.active) {
        Gdiplus::SolidBrush dot(ToColor(palette::kAccent));
        t.FillEllipse(&dot, x - r * 0.4f, cy - r * 0.4f, r * 0.8f, r * 0.8f);
    }
}

}  // namespace

bool RenderSliderThumb(const SliderLook& look, float x, SupersampledImage* out) {
    SliderGeometry geo = GeometryOf(look);
    return SupersampleToPixels(ThumbArea(geo, x),
                               [&](Gdiplus::Graphics& t) { DrawThumbShape(t, look, geo, x); }, out);
}

void DrawSlider(Gdiplus::Graphics& g, const SliderLook& look, float x) {
    SliderGeometry geo = GeometryOf(look);
    DrawSliderTrack(g, look);
    DrawSliderFill(g, look, x);
    Supersample(g, ThumbArea(geo, x), [&](Gdiplus::Graphics& t) { DrawThumbShape(t, look, geo, x); });
}

}  // namespace quavio::forms
