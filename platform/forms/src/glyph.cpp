// The vector glyphs, drawn in a unit square (0..1) scaled into the target.
#include "platform/forms/src/kit.h"

#include <math.h>

namespace quavio::forms {

namespace {

// Maps unit coordinates into a square with corner (x, y) and side s. With x = 4, y = 0 and s = 16,
// P(0.5, 0.25) gives (12, 4). P and R add the corner; L only scales, so it suits radii and other
// lengths.
struct Box {
    float x, y, s;
    Gdiplus::PointF P(float u, float v) const { return Gdiplus::PointF(x + u * s, y + v * s); }
    float L(float u) const { return u * s; }
    Gdiplus::RectF R(float u, float v, float w, float h) const {
        return Gdiplus::RectF(x + u * s, y + v * s, w * s, h * s);
    }
};

// Takes the points in outline order and closes the shape itself. A list may hold at most 12
// points, the size of the array; the longest one passed here has six.
void Polygon(Gdiplus::Graphics& g, const Box& b, Gdiplus::Brush& brush,
             std::initializer_list<std::pair<float, float>> pts) {
    Gdiplus::PointF p[12];
    int n = 0;
    for (auto& q : pts) p[n++] = b.P(q.first, q.second);
    Gdiplus::GraphicsPath path;
    path.AddPolygon(p, n);
    g.FillPath(&brush, &path);
}

void Line(Gdiplus::Graphics& g, const Box& b, Gdiplus::Pen& pen, float u1, float v1, float u2,
          float v2) {
    g.DrawLine(&pen, b.P(u1, v1), b.P(u2, v2));
}

void Speaker(Gdiplus::Graphics& g, const Box& b, Gdiplus::Brush& brush) {
    Polygon(g, b, brush, {{0.12f, 0.38f}, {0.3f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f},
                          {0.3f, 0.62f}, {0.12f, 0.62f}});
}

// Puts the tip of the head exactly on (u2, v2). The head is 0.2 long and 0.28 wide whatever the
// distance, so the two points must lie well over 0.2 apart for a stem to show.
void Arrow(Gdiplus::Graphics& g, const Box& b, Gdiplus::Pen& pen, float u1, float v1, float u2,
           float v2) {
    float du = u2 - u1, dv = v2 - v1;
    float len = sqrtf(du * du + dv * dv);
    // Coinciding points have no direction, and the divisions below would be by zero.
    if (len <= 0) return;
    du /= len;
    dv /= len;
    const float head = 0.2f;
    float bu = u2 - du * head, bv = v2 - dv * head;
    // The stem ends just inside the head, since at the tip its round cap would blunt the point.
    // For the download arrow, from v 0.16 to 0.62, the head starts at 0.42 and the stem stops at
    // 0.44.
    Line(g, b, pen, u1, v1, bu + du * 0.02f, bv + dv * 0.02f);
    Gdiplus::Color c;
    pen.GetColor(&c);
    Gdiplus::SolidBrush brush(c);
    Polygon(g, b, brush, {{u2, v2}, {bu - dv * head * 0.7f, bv + du * head * 0.7f},
                          {bu + dv * head * 0.7f, bv - du * head * 0.7f}});
}

}  // namespace

void DrawGlyphShape(Gdiplus::Graphics& g, Glyph glyph, const Gdiplus::RectF& r, Argb colour);

// Supersample runs the callback on an enlarged bitmap or, for an area it will not take, directly
// on g. The callback can use r unchanged in both cases, because the bitmap's transform accepts the
// caller's coordinates.
void DrawGlyph(Gdiplus::Graphics& g, Glyph glyph, const Gdiplus::RectF& r, Argb colour) {
    if (glyph == Glyph::kNone) return;
    Gdiplus::RectF area = r;
    // Leaves room for strokes and soft edges that reach past r, which the edge of the bitmap would
    // cut off.
    area.Inflate(2, 2);
    Supersample(g, area, [&](Gdiplus::Graphics& t) { DrawGlyphShape(t, glyph, r, colour); });
}

// Uses the largest centred square that fits r, so a glyph is not stretched: a 24 by 16 area at the
// origin gives side 16 starting at x = 4. A side under two pixels draws nothing.
void DrawGlyphShape(Gdiplus::Graphics& g, Glyph glyph, const Gdiplus::RectF& r, Argb colour) {
    float s = std::min(r.Width, r.Height);
    if (s < 2) return;
    Box b{r.X + (r.Width - s) / 2, r.Y + (r.Height - s) / 2, s};
    Gdiplus::SolidBrush brush(ToColor(colour));
    // Strokes scale with the glyph but keep a minimum: side 20 gives 1.8, while side 10 would give
    // 0.9 and is raised to 1.2.
    float w = std::max(1.2f, s * 0.09f);
    Gdiplus::Pen pen(ToColor(colour), w);
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);

    switch (glyph) {
    case Glyph::kNone:
        break;
    case Glyph::kPlay:
        Polygon(g, b, brush, {{0.32f, 0.2f}, {0.82f, 0.5f}, {0.32f, 0.8f}});
        break;
    case Glyph::kPause:
        FillRoundRect(g, b.R(0.26f, 0.2f, 0.16f, 0.6f), b.L(0.04f), colour);
        FillRoundRect(g, b.R(0.58f, 0.2f, 0.16f, 0.6f), b.L(0.04f), colour);
        break;
    case Glyph::kPrevious:
        FillRoundRect(g, b.R(0.2f, 0.24f, 0.1f, 0.52f), b.L(0.03f), colour);
        Polygon(g, b, brush, {{0.78f, 0.24f}, {0.34f, 0.5f}, {0.78f, 0.76f}});
        break;
    case Glyph::kNext:
        FillRoundRect(g, b.R(0.7f, 0.24f, 0.1f, 0.52f), b.L(0.03f), colour);
        Polygon(g, b, brush, {{0.22f, 0.24f}, {0.66f, 0.5f}, {0.22f, 0.76f}});
        break;
    case Glyph::kStop:
        FillRoundRect(g, b.R(0.26f, 0.26f, 0.48f, 0.48f), b.L(0.06f), colour);
        break;
    case Glyph::kVolume: {
        Speaker(g, b, brush);
        // Angles run clockwise from the right, so a sweep of 100 from -50 reaches equally far
        // above and below the middle.
        g.DrawArc(&pen, b.R(0.42f, 0.32f, 0.28f, 0.36f), -50.0f, 100.0f);
        g.DrawArc(&pen, b.R(0.38f, 0.18f, 0.5f, 0.64f), -50.0f, 100.0f);
        break;
    }
    case Glyph::kMute:
        Speaker(g, b, brush);
        Line(g, b, pen, 0.64f, 0.38f, 0.86f, 0.62f);
        Line(g, b, pen, 0.86f, 0.38f, 0.64f, 0.62f);
        break;
    case Glyph::kLyrics: {
        Gdiplus::Pen frame(ToColor(colour), std::max(1.0f, s * 0.07f));
        Gdiplus::GraphicsPath path;
        AddRoundRect(path, b.R(0.12f, 0.12f, 0.76f, 0.76f), b.L(0.18f));
        g.DrawPath(&frame, &path);
        Font f;
        f.size = s * 0.42f;
        f.bold = true;
        TextStyle st;
        st.align = Align::kCenter;
        st.ellipsis = false;
        DrawTextW(g, L"词", f, b.R(0.0f, 0.04f, 1.0f, 0.92f), colour, st);
        break;
    }
    case Glyph::kSearch:
        g.DrawEllipse(&pen, b.R(0.18f, 0.18f, 0.46f, 0.46f));
        // Only the handle is thicker, so the ring has to be drawn before this. The handle starts
        // at 0.58, next to the ring's edge: 0.41 + 0.23 * cos 45 is about 0.57.
        pen.SetWidth(w * 1.3f);
        Line(g, b, pen, 0.58f, 0.58f, 0.8f, 0.8f);
        break;
    case Glyph::kSettings: {
        Gdiplus::GraphicsPath gear;
        const int teeth = 8;
        Gdiplus::PointF pts[teeth * 4];
        for (int i = 0; i < teeth * 4; ++i) {
            // Each tooth takes four points, two on the outer radius and two on the inner. The half
            // step centres the first tooth on angle zero: points 0 and 1 fall at -5.625 and +5.625
            // degrees, and the next tooth follows 45 degrees on.
            float a = (float(i) - 0.5f) * 3.14159265f * 2.0f / (teeth * 4);
            float rad = (i % 4 < 2) ? 0.4f : 0.3f;
            pts[i] = b.P(0.5f + rad * cosf(a), 0.5f + rad * sinf(a));
        }
        gear.AddPolygon(pts, teeth * 4);
        gear.AddEllipse(b.R(0.38f, 0.38f, 0.24f, 0.24f));
        // With alternate filling, a spot inside both the outline and the ellipse counts as
        // outside, which leaves the hub open.
        gear.SetFillMode(Gdiplus::FillModeAlternate);
        g.FillPath(&brush, &gear);
        break;
    }
    case Glyph::kSkin: {
        // A painter's palette with three holes of paint.
        Gdiplus::GraphicsPath path;
        path.AddEllipse(b.R(0.14f, 0.18f, 0.72f, 0.64f));
        // Lies wholly inside the larger ellipse, so alternate filling cuts it out, while the three
        // dots below are painted on top.
        path.AddEllipse(b.R(0.56f, 0.52f, 0.16f, 0.16f));
        path.SetFillMode(Gdiplus::FillModeAlternate);
        g.FillPath(&brush, &path);
        Gdiplus::SolidBrush hole(Gdiplus::Color(200, 0x17, 0x1A, 0x21));
        g.FillEllipse(&hole, b.R(0.28f, 0.3f, 0.12f, 0.12f));
        g.FillEllipse(&hole, b.R(0.46f, 0.26f, 0.12f, 0.12f));
        g.FillEllipse(&hole, b.R(0.26f, 0.5f, 0.12f, 0.12f));
        break;
    }
    case Glyph::kLayout:
        g.DrawRectangle(&pen, b.R(0.16f, 0.22f, 0.68f, 0.56f));
        Line(g, b, pen, 0.42f, 0.22f, 0.42f, 0.78f);
        break;
    case Glyph::kClose:
        Line(g, b, pen, 0.3f, 0.3f, 0.7f, 0.7f);
        Line(g, b, pen, 0.7f, 0.3f, 0.3f, 0.7f);
        break;
    case Glyph::kMinimise:
        Line(g, b, pen, 0.28f, 0.56f, 0.72f, 0.56f);
        break;
    case Glyph::kMenu:
        Line(g, b, pen, 0.24f, 0.3f, 0.76f, 0.3f);
        Line(g, b, pen, 0.24f, 0.5f, 0.76f, 0.5f);
        Line(g, b, pen, 0.24f, 0.7f, 0.76f, 0.7f);
        break;
    case Glyph::kLock:
    case Glyph::kUnlock:
        FillRoundRect(g, b.R(0.22f, 0.44f, 0.56f, 0.4f), b.L(0.06f), colour);
        // The closed shackle is the upper half of an ellipse and ends at v 0.41; the pen's width
        // carries it onto the body at 0.44. The open one sits further right and sweeps ten degrees
        // more on its left side.
        if (glyph == Glyph::kLock)
            g.DrawArc(&pen, b.R(0.32f, 0.16f, 0.36f, 0.5f), 180.0f, 180.0f);
        else
            g.DrawArc(&pen, b.R(0.46f, 0.12f, 0.36f, 0.5f), 170.0f, 190.0f);
        break;
    case Glyph::kFontLarger:
    case Glyph::kFontSmaller: {
        Font f;
        f.size = s * 0.56f;
        f.bold = true;
        TextStyle st;
        st.align = Align::kCenter;
        st.ellipsis = false;
        DrawTextW(g, L"A", f, b.R(0.0f, 0.06f, 0.7f, 0.9f), colour, st);
        Line(g, b, pen, 0.68f, 0.3f, 0.9f, 0.3f);
        // The extra stroke turns the minus into a plus, crossing it at its middle, (0.79, 0.3).
        if (glyph == Glyph::kFontLarger) Line(g, b, pen, 0.79f, 0.19f, 0.79f, 0.41f);
        break;
    }
    case Glyph::kSlower:
        Polygon(g, b, brush, {{0.5f, 0.26f}, {0.14f, 0.5f}, {0.5f, 0.74f}});
        Polygon(g, b, brush, {{0.86f, 0.26f}, {0.5f, 0.5f}, {0.86f, 0.74f}});
        break;
    case Glyph::kFaster:
        Polygon(g, b, brush, {{0.14f, 0.26f}, {0.5f, 0.5f}, {0.14f, 0.74f}});
        Polygon(g, b, brush, {{0.5f, 0.26f}, {0.86f, 0.5f}, {0.5f, 0.74f}});
        break;
    case Glyph::kDownload:
        Arrow(g, b, pen, 0.5f, 0.16f, 0.5f, 0.62f);
        Line(g, b, pen, 0.22f, 0.8f, 0.78f, 0.8f);
        break;
    case Glyph::kAdd:
        Line(g, b, pen, 0.5f, 0.24f, 0.5f, 0.76f);
        Line(g, b, pen, 0.24f, 0.5f, 0.76f, 0.5f);
        break;
    case Glyph::kFolder:
        Polygon(g, b, brush, {{0.14f, 0.26f}, {0.4f, 0.26f}, {0.48f, 0.34f}, {0.86f, 0.34f},
                              {0.86f, 0.76f}, {0.14f, 0.76f}});
        break;
    case Glyph::kList:
        for (float v : {0.3f, 0.5f, 0.7f}) {
            g.FillEllipse(&brush, b.R(0.16f, v - 0.05f, 0.1f, 0.1f));
            Line(g, b, pen, 0.36f, v, 0.84f, v);
        }
        break;
    case Glyph::kCheck: {
        Gdiplus::PointF pts[3] = {b.P(0.22f, 0.52f), b.P(0.42f, 0.72f), b.P(0.78f, 0.3f)};
        // Drawn as one polyline so that the pen's round join shapes the corner.
        g.DrawLines(&pen, pts, 3);
        break;
    }
    case Glyph::kModeSingle: {
        Arrow(g, b, pen, 0.16f, 0.5f, 0.84f, 0.5f);
        break;
    }
    case Glyph::kModeRepeatOne: {
        // A sweep of 300 degrees from 30 stops at 330, which leaves a 60 degree gap centred on the
        // right.
        g.DrawArc(&pen, b.R(0.16f, 0.2f, 0.68f, 0.6f), 30.0f, 300.0f);
        Font f;
        f.size = s * 0.34f;
        f.bold = true;
        TextStyle st;
        st.align = Align::kCenter;
        st.ellipsis = false;
        DrawTextW(g, L"1", f, b.R(0.0f, 0.02f, 1.0f, 0.96f), colour, st);
        break;
    }
    case Glyph::kModeOrder:
        Line(g, b, pen, 0.2f, 0.3f, 0.8f, 0.3f);
        Line(g, b, pen, 0.2f, 0.5f, 0.8f, 0.5f);
        Arrow(g, b, pen, 0.2f, 0.72f, 0.8f, 0.72f);
        break;
    case Glyph::kModeShuffle: {
        Gdiplus::PointF a[4] = {b.P(0.14f, 0.3f), b.P(0.45f, 0.3f), b.P(0.55f, 0.7f), b.P(0.8f, 0.7f)};
        Gdiplus::PointF c[4] = {b.P(0.14f, 0.7f), b.P(0.45f, 0.7f), b.P(0.55f, 0.3f), b.P(0.8f, 0.3f)};
        // Each control point shares the height of its nearest end, so the curves leave and arrive
        // level. They run to 0.8, past the 0.78 where the heads begin, so no gap shows.
        g.DrawBeziers(&pen, a, 4);
        g.DrawBeziers(&pen, c, 4);
        Polygon(g, b, brush, {{0.78f, 0.2f}, {0.92f, 0.3f}, {0.78f, 0.4f}});
        Polygon(g, b, brush, {{0.78f, 0.6f}, {0.92f, 0.7f}, {0.78f, 0.8f}});
        break;
    }
    case Glyph::kModeRepeatList:
        g.DrawArc(&pen, b.R(0.16f, 0.22f, 0.68f, 0.56f), 20.0f, 320.0f);
        // The arc above ends at 340 degrees and this head covers that end. Its points are fixed,
        // so a change to the arc means moving them too.
        Polygon(g, b, brush, {{0.74f, 0.3f}, {0.9f, 0.44f}, {0.7f, 0.5f}});
        break;
    }
}

}  // namespace quavio::forms
