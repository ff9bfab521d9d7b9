#include "platform/forms/choice.h"

#include "platform/forms/src/kit.h"

namespace quavio::forms {

bool CheckBox::Create(HWND parent, const Rect& r, const std::string& caption) {
    caption_ = caption;
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE, 0);
}

void CheckBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void CheckBox::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void CheckBox::SetFont(const Font& font) {
    font_ = font;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void CheckBox::UserToggle() {
    checked_ = !checked_;
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (on_click) on_click();
    if (on_change) on_change(checked_);
}

LRESULT CheckBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PreviewMouseDown(hwnd());
        pressed_ = true;
        SetCapture(hwnd());
        return 0;
    case WM_LBUTTONUP: {
        if (!pressed_) return 0;
        pressed_ = false;
        ReleaseCapture();
        RECT c;
        GetClientRect(hwnd(), &c);
        POINT p = PointOf(lp);
        if (PtInRect(&c, p) && IsEnabled()) UserToggle();
        return 0;
    }
    case WM_CAPTURECHANGED:
        pressed_ = false;
        break;
    }
    return Control::OnMessage(msg, wp, lp);
}

void CheckBox::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    float h = float(client.bottom);
    float s = std::min(16.0f, std::min(h, float(client.right)) - 2);
    Gdiplus::RectF box(1, (h - s) / 2, s, s);
    bool enabled = IsEnabled();
    Gdiplus::RectF area = box;
    area.Inflate(1, 1);
    Supersample(*g, area, [&](Gdiplus::Graphics& t) {
        if (checked_) {
            FillRoundRect(t, box, 4, enabled ? (hovered() ? palette::kAccentHover : palette::kAccent)
                                             : palette::kTextDisabled);
        } else {
            FillRoundRect(t, box, 4, palette::kSurfaceRaised);
            StrokeRoundRect(t, box, 4, hovered() ? palette::kTextDim : palette::kBorder, 1.2f);
        }
    });
    if (checked_) DrawGlyph(*g, Glyph::kCheck, Gdiplus::RectF(box.X + 2, box.Y + 2, s - 4, s - 4), palette::kAccentText);
    if (!caption_.empty())
        DrawText(*g, caption_, font_, Gdiplus::RectF(s + 9, 0, float(client.right) - s - 9, h),
                 enabled ? palette::kText : palette::kTextDisabled);
}

bool RadioButton::Create(HWND parent, const Rect& r, const std::string& caption, int group) {
    group_ = group;
    return CheckBox::Create(parent, r, caption);
}

void RadioButton::SetChecked(bool checked) {
    if (checked) UncheckOthers();
    CheckBox::SetChecked(checked);
}

void RadioButton::UncheckOthers() {
    if (!hwnd()) return;
    HWND parent = GetParent(hwnd());
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == hwnd()) continue;
        auto* other = dynamic_cast<RadioButton*>(Window::FromHandle(w));
        if (other && other->group_ == group_ && other->checked_) {
            other->checked_ = false;
            InvalidateRect(w, nullptr, FALSE);
        }
    }
}

void RadioButton::UserToggle() {
    if (!checked_) {
        UncheckOthers();
        checked_ = true;
        InvalidateRect(hwnd(), nullptr, FALSE);
        if (on_click) on_click();
        if (on_change) on_change(true);
    } else if (on_click) {
        on_click();
    }
}

void RadioButton::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    float h = float(client.bottom);
    float s = std::min(16.0f, std::min(h, float(client.right)) - 2);
    Gdiplus::RectF ring(1, (h - s) / 2, s, s);
    bool enabled = IsEnabled();
    Argb edge = checked_ ? (enabled ? palette::kAccent : palette::kTextDisabled)
                         : (hovered() ? palette::kTextDim : palette::kBorder);
    Gdiplus::RectF area = ring;
    area.Inflate(1, 1);
    Supersample(*g, area, [&](Gdiplus::Graphics& t) {
        Gdiplus::SolidBrush fill(ToColor(palette::kSurfaceRaised));
        t.FillEllipse(&fill, ring);
        Gdiplus::Pen pen(ToColor(edge), checked_ ? 1.8f : 1.2f);
        Gdiplus::RectF inner(ring.X + 0.8f, ring.Y + 0.8f, s - 1.6f, s - 1.6f);
        t.DrawEllipse(&pen, inner);
        if (checked_) {
            float d = s * 0.5f;
            Gdiplus::SolidBrush dot(ToColor(edge));
            t.FillEllipse(&dot, ring.X + (s - d) / 2, ring.Y + (s - d) / 2, d, d);
        }
    });
    if (!caption_.empty())
        DrawText(*g, caption_, font_, Gdiplus::RectF(s + 9, 0, float(client.right) - s - 9, h),
                 enabled ? palette::kText : palette::kTextDisabled);
}

}  // namespace quavio::forms
