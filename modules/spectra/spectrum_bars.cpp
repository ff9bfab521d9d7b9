/*
 * Paints the spectrum control one frame at a time. Feed draws the background, then bars or a curve
 * depending on the style, and the border last. Bar heights and caps live in levels_ between
 * frames, so each fed frame continues from the one before. Look changes pass through Apply, which
 * overwrites only the values given, and drawing_ keeps a redraw from starting inside a frame.
 */
#include "modules/spectra/spectrum_bars.h"

#include "platform/directui/draw.h"

namespace quavio::spectra {

SpectrumBars::SpectrumBars() = default;
// Destroying the window here, while the members still exist, lets a destroy notice reach this
// class's OnNotify.
SpectrumBars::~SpectrumBars() { Destroy(); }

bool SpectrumBars::Create(HWND parent, int left, int top, int width, int height, const SpectrumLookChange& look,
                          std::optional<int32_t> border_width, std::optional<dui::Argb> border_colour) {
    // Look values not given fall back to the defaults, not to those of an earlier Create; the
    // border keeps its earlier values.
    look_ = SpectrumLook{};
    Apply(look);
    if (border_width) border_width_ = *border_width;
    if (border_colour) border_colour_ = *border_colour;
    return CreateControl(parent, left, top, width, height, 0x401);
}

void SpectrumBars::OnNotify(int notice) {
    switch (notice) {
    case dui::kNoticeCreated:
        // Apply leaves the picture undecoded while there is no window, so it is made from the
        // stored bytes here.
        background_ = dui::ImageFromBytes(look_.background_bytes);
        // This and the next three values are reset on creation, so setters called earlier do not
        // last.
        background_mode_ = 1;
        bar_fall_ = 3;
        cap_fall_ = 1;
        gradient_direction_ = 2;
        Feed(nullptr, 0);
        break;
    case dui::kNoticeDestroyed:
        background_.reset();
        if (on_destroyed) on_destroyed();
        break;
    case dui::kNoticeRedraw:
        Feed(nullptr, 0);
        break;
    }
}

void SpectrumBars::Apply(const SpectrumLookChange& c) {
    if (c.background_bytes) {
        look_.background_bytes = *c.background_bytes;
        background_ = Exists() ? dui::ImageFromBytes(look_.background_bytes) : nullptr;
    }
    if (c.background1) look_.background1 = *c.background1;
    if (c.background2) look_.background2 = *c.background2;
    if (c.bar_width) look_.bar_width = *c.bar_width;
    if (c.outline) look_.outline = *c.outline;
    if (c.fill) look_.fill = *c.fill;
    if (c.cap) look_.cap = *c.cap;
    if (c.gap) look_.gap = *c.gap;
    if (c.style) look_.style = *c.style;
}

void SpectrumBars::SetAll(const SpectrumLookChange& change) {
    Apply(change);
    RedrawUnlessDrawing();
}

// During a frame the request is dropped, as Feed would refuse to nest; the new value shows in a
// later frame.
void SpectrumBars::RedrawUnlessDrawing() {
    if (!drawing_) Redraw();
}

int32_t SpectrumBars::BorderWidth(std::optional<int32_t> value) {
    if (value) {
        border_width_ = *value;
        RedrawUnlessDrawing();
    }
    return border_width_;
}

dui::Argb SpectrumBars::BorderColour(std::optional<dui::Argb> value) {
    if (value) {
        border_colour_ = *value;
        RedrawUnlessDrawing();
    }
    return border_colour_;
}

int32_t SpectrumBars::BackgroundMode(std::optional<int32_t> value) {
    if (value) {
        background_mode_ = *value;
        RedrawUnlessDrawing();
    }
    return background_mode_;
}

// Needs no redraw: like the bar step, it only matters when the next values are fed.
int32_t SpectrumBars::CapFallStep(std::optional<int32_t> value) {
    if (value) cap_fall_ = *value;
    return cap_fall_;
}

int32_t SpectrumBars::BarFallStep(std::optional<int32_t> value) {
    if (value) bar_fall_ = *value;
    return bar_fall_;
}

int32_t SpectrumBars::GradientDirection(std::optional<int32_t> value) {
    if (value) {
        gradient_direction_ = *value;
        RedrawUnlessDrawing();
    }
    return gradient_direction_;
}

// Without values levels_ is left alone, so a plain redraw clears the bars from view but the next
// fed frame goes on from their former heights.
void SpectrumBars::Feed(const float* values, size_t count) {
    if (drawing_) return;
    Gdiplus::RectF rc;
    Gdiplus::Graphics* g = BeginFrame(&rc);
    if (!g) return;
    drawing_ = true;
    const float w = rc.Width, h = rc.Height;
    if (background_) {
        dui::DrawPicture(*g, background_.get(), rc, background_mode_);
    } else if (look_.background1 != dui::kNoColour && look_.background2 != dui::kNoColour) {
        dui::FillGradient(*g, look_.background1, look_.background2, rc, gradient_direction_);
    } else if (look_.background1 != dui::kNoColour) {
        dui::FillRect(*g, look_.background1, rc);
    } else if (look_.background2 != dui::kNoColour) {
        dui::FillRect(*g, look_.background2, rc);
    }
    if (values && count > 0) {
        // Any other style number draws no spectrum. The curve styles do not touch levels_.
        if (look_.style >= 0 && look_.style <= 2) DrawBars(*g, values, count, w, h);
        else if (look_.style == 3 || look_.style == 4) DrawCurve(*g, values, count, w, h);
    }
    dui::OutlineRect(*g, border_colour_, float(border_width_), rc);
    drawing_ = false;
    EndFrame();
}

// StepBars advances levels_, so it must run once per fed frame; a second call would make the bars
// fall twice as fast.
void SpectrumBars::DrawBars(Gdiplus::Graphics& g, const float* values, size_t count, float w, float h) {
    BarStyle style{look_.bar_width, look_.gap, bar_fall_, cap_fall_};
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    for (const BarShape& b : StepBars(levels_, values, count, w, h, style)) {
        Gdiplus::RectF bar(b.x, b.top, b.width, b.bottom - b.top);
        if (look_.style == 1) {
            if (look_.fill != dui::kNoColour) ScanLines(g, bar);
        } else {
            Gdiplus::RectF shape = bar;
            // The block hangs from the bar's top with a fixed height: for a bar 12 pixels high it
            // reaches 8 pixels past b.bottom.
            if (look_.style == 2) shape.Height = 20;
            dui::FillRect(g, look_.fill, shape);
            if (look_.outline != dui::kNoColour) {
                Gdiplus::Pen pen{Gdiplus::Color(look_.outline), 1.0f};
                // GDI+ puts the right and bottom edges at x + width and y + height, so the outline
                // reaches one pixel beyond the fill.
                g.DrawRectangle(&pen, shape);
            }
        }
        if (b.has_cap && look_.cap != dui::kNoColour) dui::Line(g, look_.cap, 1, b.x, b.cap_y, b.cap_x2, b.cap_y);
    }
}

void SpectrumBars::ScanLines(Gdiplus::Graphics& g, const Gdiplus::RectF& bar) {
    // A bar 6 pixels high with its bottom at 100 gets lines at 99, 97 and 95.
    for (float y : ScanLineYs(bar.Y + bar.Height, bar.Height)) dui::Line(g, look_.fill, 1, bar.X, y, bar.X + bar.Width, y);
}

void SpectrumBars::DrawCurve(Gdiplus::Graphics& g, const float* values, size_t count, float w, float h) {
    std::vector<CurvePoint> pts = CurvePoints(values, count, w, h);
    // Fewer than three values give no points; 128 values give 253.
    if (pts.size() < 2) return;
    std::vector<Gdiplus::PointF> points;
    points.reserve(pts.size());
    for (const CurvePoint& p : pts) points.emplace_back(p.x, p.y);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    auto stroke = [&](float width, Gdiplus::PointF from, Gdiplus::PointF to) {
        // GDI+ cannot build a gradient between two equal points, which a control of height 0 would
        // ask for.
        if (from.X == to.X && from.Y == to.Y) to.Y += 1;
        Gdiplus::LinearGradientBrush brush(from, to, Gdiplus::Color(look_.outline), Gdiplus::Color(look_.fill));
        Gdiplus::Pen pen(&brush, width);
        g.DrawCurve(&pen, points.data(), int(points.size()));
    };
    stroke(2, Gdiplus::PointF(0, 0), Gdiplus::PointF(0, h));
    if (look_.style == 4) {
        // Both extra strokes follow the same points. Their gradient lines are fixed and do not
        // scale with the control; past their ends the brush repeats.
        stroke(4, Gdiplus::PointF(0, 0), Gdiplus::PointF(440, 200));
        stroke(4, Gdiplus::PointF(20, 0), Gdiplus::PointF(200, 440));
    }
}

}  // namespace quavio::spectra
