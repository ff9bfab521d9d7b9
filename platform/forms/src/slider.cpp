#include "platform/forms/slider.h"

#include <cmath>

#include "platform/forms/src/kit.h"

namespace quavio::forms {

namespace {
float ThumbRadius(const RECT& c) { return std::min(7.0f, float(c.bottom) / 2 - 1); }
}  // namespace

bool Slider::Create(HWND parent, const Rect& r, int minimum, int maximum) {
    SetRange(minimum, maximum);
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE, 0);
}

void Slider::SetRange(int minimum, int maximum) {
    if (maximum < minimum) std::swap(minimum, maximum);
    min_ = minimum;
    max_ = maximum;
    pos_ = std::clamp(pos_, min_, max_);
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void Slider::SetPosition(int position) {
    int p = std::clamp(position, min_, max_);
    if (p == pos_) return;
    // A long range moves the thumb less than a pixel per step: repaint only
    // once it has moved by half a pixel since it was drawn.
    bool moved = true;
    if (hwnd()) {
        RECT c{0, 0, 0, 0};
        GetClientRect(hwnd(), &c);
        float m = ThumbRadius(c);
        auto x = [&](int v) {
            return max_ == min_ ? m : m + float(v - min_) / float(max_ - min_) * (float(c.right) - 2 * m);
        };
        moved = std::abs(x(p) - x(drawn_pos_)) >= 0.5f;
    }
    pos_ = p;
    if (hwnd() && moved) {
        drawn_pos_ = p;
        InvalidateRect(hwnd(), nullptr, FALSE);
    }
}

int Slider::PositionAt(int x) const {
    RECT c{0, 0, 0, 0};
    if (hwnd()) GetClientRect(hwnd(), &c);
    float m = ThumbRadius(c);
    float span = float(c.right) - 2 * m;
    if (span <= 0 || max_ == min_) return min_;
    float t = std::clamp((float(x) - m) / span, 0.0f, 1.0f);
    return min_ + int(t * float(max_ - min_) + 0.5f);
}

void Slider::UserSet(int position) {
    int p = std::clamp(position, min_, max_);
    if (p == pos_) return;
    pos_ = p;
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());
    if (on_change) on_change(pos_);
}

LRESULT Slider::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PreviewMouseDown(hwnd());
        if (!IsEnabled()) return 0;
        dragging_ = true;
        SetCapture(hwnd());
        if (on_press) on_press();
        UserSet(PositionAt(PointOf(lp).x));
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_) UserSet(PositionAt(PointOf(lp).x));
        break;
    case WM_LBUTTONUP:
        if (dragging_) {
            UserSet(PositionAt(PointOf(lp).x));
            dragging_ = false;
            ReleaseCapture();
            InvalidateRect(hwnd(), nullptr, FALSE);
            if (on_release) on_release();
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (dragging_ && reinterpret_cast<HWND>(lp) != hwnd()) {
            dragging_ = false;
            InvalidateRect(hwnd(), nullptr, FALSE);
            if (on_release) on_release();
        }
        break;
    case WM_MOUSEWHEEL:
        UserSet(pos_ + (short(HIWORD(wp)) > 0 ? 1 : -1) * std::max(1, (max_ - min_) / 50));
        return 0;
    }
    return Control::OnMessage(msg, wp, lp);
}

void Slider::Paint(HDC dc, const RECT& client) {
    drawn_pos_ = pos_;
    auto g = MakeGraphics(dc);
    float m = ThumbRadius(client);
    float w = float(client.right), h = float(client.bottom);
    float cy = h / 2;
    float track = std::max(3.0f, std::min(4.0f, h / 4));
    float t = max_ == min_ ? 0.0f : float(pos_ - min_) / float(max_ - min_);
    float x = m + t * (w - 2 * m);
    bool active = hovered() || dragging_;
    bool enabled = IsEnabled();
    FillRoundRect(*g, Gdiplus::RectF(m, cy - track / 2, w - 2 * m, track), track / 2,
                  WithAlpha(palette::kBorder, 230));
    if (x > m)
        FillRoundRect(*g, Gdiplus::RectF(m, cy - track / 2, x - m, track), track / 2,
                      enabled ? (active ? palette::kAccentHover : palette::kAccent) : palette::kTextDisabled);
    float r = active ? m : m * 0.72f;
    Supersample(*g, Gdiplus::RectF(x - r - 1, cy - r - 1, 2 * r + 2, 2 * r + 3), [&](Gdiplus::Graphics& t) {
        Gdiplus::SolidBrush shadow(Gdiplus::Color(70, 0, 0, 0));
        t.FillEllipse(&shadow, x - r, cy - r + 1, 2 * r, 2 * r);
        Gdiplus::SolidBrush thumb(ToColor(enabled ? palette::kText : palette::kTextDisabled));
        t.FillEllipse(&thumb, x - r, cy - r, 2 * r, 2 * r);
        if (active) {
            Gdiplus::SolidBrush dot(ToColor(palette::kAccent));
            t.FillEllipse(&dot, x - r * 0.4f, cy - r * 0.4f, r * 0.8f, r * 0.8f);
        }
    });
}

}  // namespace quavio::forms
