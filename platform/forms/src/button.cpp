#include "platform/forms/button.h"

#include "platform/forms/src/kit.h"

namespace quavio::forms {

namespace {

// Press, release inside, click: the shared mouse handling of both buttons.
bool HandleClick(HWND hwnd, UINT msg, LPARAM lp, bool& pressed, const std::function<void()>& click) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PreviewMouseDown(hwnd);
        pressed = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case WM_LBUTTONUP: {
        if (!pressed) return true;
        pressed = false;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        RECT c;
        GetClientRect(hwnd, &c);
        POINT p = PointOf(lp);
        if (PtInRect(&c, p) && click) click();
        return true;
    }
    case WM_CAPTURECHANGED:
        if (pressed) {
            pressed = false;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return false;
    }
    return false;
}

}  // namespace

bool Button::Create(HWND parent, const Rect& r, const std::string& caption, ButtonStyle style) {
    caption_ = caption;
    style_ = style;
    font_.size = 13;
    if (style == ButtonStyle::kAccent) font_.bold = true;
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE, 0);
}

void Button::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void Button::SetFont(const Font& font) {
    font_ = font;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

LRESULT Button::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (HandleClick(hwnd(), msg, lp, pressed_, on_click)) return 0;
    return Control::OnMessage(msg, wp, lp);
}

void Button::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    Gdiplus::RectF r = ToRectF(client);
    r.Inflate(-0.5f, -0.5f);
    bool enabled = IsEnabled();
    Argb fill = 0, text = palette::kText, border = 0;
    switch (style_) {
    case ButtonStyle::kAccent:
        fill = pressed_ ? palette::kAccentPressed : hovered() ? palette::kAccentHover : palette::kAccent;
        text = palette::kAccentText;
        break;
    case ButtonStyle::kPlain:
        fill = pressed_ ? palette::kSurface : hovered() ? palette::kSurfaceHover : palette::kSurfaceRaised;
        border = hovered() ? palette::kTextDim : palette::kBorder;
        break;
    case ButtonStyle::kFlat:
        fill = pressed_ ? palette::kSurface : hovered() ? palette::kSurfaceHover : 0;
        text = hovered() ? palette::kText : palette::kTextDim;
        break;
    }
    if (!enabled) {
        fill = fill ? palette::kSurface : 0;
        text = palette::kTextDisabled;
    }
    float radius = std::min(6.0f, r.Height / 2);
    if (fill) FillRoundRect(*g, r, radius, fill);
    if (border) StrokeRoundRect(*g, r, radius, WithAlpha(border, 200));
    TextStyle st;
    st.align = Align::kCenter;
    DrawText(*g, caption_, font_, r, text, st);
}

bool ImageButton::Create(HWND parent, const Rect& r, Glyph glyph, const std::string& caption) {
    glyph_ = glyph;
    caption_ = caption;
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE, 0);
}

void ImageButton::SetGlyph(Glyph normal, Glyph checked) {
    glyph_ = normal;
    checked_glyph_ = checked;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void ImageButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void ImageButton::SetProminent(bool on) {
    prominent_ = on;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void ImageButton::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

LRESULT ImageButton::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (HandleClick(hwnd(), msg, lp, pressed_, on_click)) return 0;
    return Control::OnMessage(msg, wp, lp);
}

void ImageButton::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    Gdiplus::RectF r = ToRectF(client);
    bool enabled = IsEnabled();
    Glyph glyph = (checked_ && checked_glyph_ != Glyph::kNone) ? checked_glyph_ : glyph_;
    if (prominent_) {
        float d = std::min(r.Width, r.Height) - 2;
        Gdiplus::RectF disc(r.X + (r.Width - d) / 2, r.Y + (r.Height - d) / 2, d, d);
        Argb top = pressed_ ? palette::kAccentPressed : hovered() ? palette::kAccentHover : palette::kAccent;
        if (!enabled) top = palette::kSurfaceHover;
        Gdiplus::RectF area = disc;
        area.Inflate(1, 1);
        Supersample(*g, area, [&](Gdiplus::Graphics& t) {
            Gdiplus::LinearGradientBrush brush(Gdiplus::PointF(disc.X, disc.Y - 1),
                                               Gdiplus::PointF(disc.X, disc.Y + disc.Height + 1),
                                               ToColor(Mix(top, 0xFFFFFFFF, 0.12f)),
                                               ToColor(Mix(top, 0xFF000000, 0.12f)));
            t.FillEllipse(&brush, disc);
        });
        float gs = d * 0.46f;
        DrawGlyph(*g, glyph, Gdiplus::RectF(disc.X + (d - gs) / 2, disc.Y + (d - gs) / 2, gs, gs),
                  palette::kAccentText);
        return;
    }
    Argb ink = !enabled ? palette::kTextDisabled
               : checked_ ? palette::kAccent
               : hovered() ? palette::kText
                           : palette::kTextDim;
    if (glyph == Glyph::kNone && !caption_.empty()) {
        // A caption-only super button: a pill with an outline.
        Gdiplus::RectF pill = r;
        pill.Inflate(-0.5f, -0.5f);
        float radius = pill.Height / 2;
        FillRoundRect(*g, pill, radius,
                      pressed_ ? palette::kSurface : hovered() ? palette::kSurfaceHover : WithAlpha(palette::kSurfaceRaised, 200));
        StrokeRoundRect(*g, pill, radius, checked_ ? palette::kAccent : WithAlpha(palette::kBorder, 220));
        Font f;
        f.size = std::min(13.0f, r.Height * 0.55f);
        TextStyle st;
        st.align = Align::kCenter;
        DrawText(*g, caption_, f, pill, enabled ? (hovered() ? palette::kText : palette::kTextDim) : palette::kTextDisabled, st);
        return;
    }
    if (hovered() || pressed_) {
        Gdiplus::RectF hr = r;
        hr.Inflate(-1, -1);
        FillRoundRect(*g, hr, std::min(8.0f, hr.Height / 2),
                      WithAlpha(palette::kSurfaceHover, pressed_ ? 255 : 170));
    }
    float gs = std::min(r.Width, r.Height) * 0.62f;
    if (caption_.empty()) {
        DrawGlyph(*g, glyph, Gdiplus::RectF(r.X + (r.Width - gs) / 2, r.Y + (r.Height - gs) / 2, gs, gs), ink);
    } else {
        float x = r.X + 6;
        DrawGlyph(*g, glyph, Gdiplus::RectF(x, r.Y + (r.Height - gs) / 2, gs, gs), ink);
        Font f;
        f.size = std::min(13.0f, r.Height * 0.55f);
        DrawText(*g, caption_, f, Gdiplus::RectF(x + gs + 4, r.Y, r.Width - gs - 14, r.Height), ink);
    }
}

}  // namespace quavio::forms
