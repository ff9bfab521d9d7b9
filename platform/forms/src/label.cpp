/*
 * Draws a text control with an optional background and colour swatch, which also reacts to the
 * mouse once it has a handler. The setters store a value and ask for a repaint; nothing is drawn
 * until Paint runs and reads the stored fields. With no click, enter or leave handler set,
 * OnMessage makes the label transparent to hit tests, so those handlers decide whether it gets
 * mouse input at all.
 */
#include "platform/forms/label.h"

#include "platform/forms/src/kit.h"

namespace quavio::forms {

bool Label::Create(HWND parent, const Rect& r, const std::string& text) {
    text_ = text;
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE, 0);
}

// Before Create there is no window to invalidate, so the value is just stored and the first paint
// picks it up.
#define QUAVIO_LABEL_SETTER(body) \
    body;                         \
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);

void Label::SetText(const std::string& text) {
    if (text == text_) return;  // an unchanged text needs no repaint
    QUAVIO_LABEL_SETTER(text_ = text)
}
void Label::SetFont(const Font& font) { QUAVIO_LABEL_SETTER(font_ = font) }
void Label::SetTextColor(uint32_t colorref, uint8_t alpha) {
    // The mask drops the top byte: 0xFF102030 is kept as 0x102030, and the opacity comes from
    // alpha alone.
    QUAVIO_LABEL_SETTER(colorref_ = colorref & 0xFFFFFF; alpha_ = alpha)
}
void Label::SetBackColor(uint32_t colorref, uint8_t alpha) {
    QUAVIO_LABEL_SETTER(back_ = colorref & 0xFFFFFF; back_alpha_ = alpha)
}
void Label::SetAlign(Align align) { QUAVIO_LABEL_SETTER(align_ = align) }
void Label::SetVerticalCentre(bool on) { QUAVIO_LABEL_SETTER(vcentre_ = on) }
void Label::SetWordWrap(bool on) { QUAVIO_LABEL_SETTER(wrap_ = on) }
void Label::SetLine(bool on) { QUAVIO_LABEL_SETTER(line_ = on) }
void Label::SetSwatch(bool on) { QUAVIO_LABEL_SETTER(swatch_ = on) }

#undef QUAVIO_LABEL_SETTER

LRESULT Label::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONUP && on_click) {
        on_click();
        return 0;
    }
    if (msg == WM_NCHITTEST && !on_click && !on_mouse_enter && !on_mouse_leave) return HTTRANSPARENT;
    return Control::OnMessage(msg, wp, lp);
}

void Label::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    Gdiplus::RectF r = ToRectF(client);
    if (back_alpha_) {
        Gdiplus::SolidBrush brush(ToColor(ArgbFromColorref(back_, back_alpha_)));
        g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
        g->FillRectangle(&brush, r);
        g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
    // In line mode the background fill is all there is, so a back alpha of 0 leaves the label
    // blank.
    if (line_) return;
    // A swatch shows the colour; its text stays readable in the text colour.
    Argb ink = !IsEnabled() ? palette::kTextDisabled
               : swatch_    ? palette::kText
                            : ArgbFromColorref(colorref_, alpha_);
    if (swatch_) {
        // In a label 24 high, s is 18, the swatch is 28.8 wide and the text starts 36.8 further
        // right.
        float s = std::min(r.Height - 6, 18.0f);
        Gdiplus::RectF sw(r.X + 1, r.Y + (r.Height - s) / 2, s * 1.6f, s);
        FillRoundRect(*g, sw, 4, ArgbFromColorref(colorref_, 255));
        StrokeRoundRect(*g, sw, 4, WithAlpha(palette::kText, 90));
        r.X += sw.Width + 8;
        r.Width -= sw.Width + 8;
    }
    TextStyle st;
    st.align = align_;
    st.vcentre = vcentre_;
    st.wrap = wrap_;
    DrawText(*g, text_, font_, r, ink, st);
}

}  // namespace quavio::forms
