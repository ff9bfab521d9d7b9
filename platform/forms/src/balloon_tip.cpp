#include "platform/forms/balloon_tip.h"

#include "platform/forms/src/kit.h"

namespace quavio::forms {

namespace {
constexpr UINT_PTR kHideTimer = 1;
Font TipFont() {
    Font f;
    f.size = 12;
    return f;
}
}  // namespace

bool BalloonTip::Create(HWND owner) {
    return CreateKitWindow(owner, Rect{0, 0, 10, 10}, WS_POPUP,
                           WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE);
}

void BalloonTip::Popup(const std::string& text, int x, int y, int timeout_ms) {
    text_ = text;
    if (!hwnd()) return;
    if (text.empty()) {
        Hide();
        return;
    }
    Gdiplus::SizeF size = MeasureText(text, TipFont());
    SetWindowPos(hwnd(), HWND_TOPMOST, x, y, int(size.Width) + 20, int(size.Height) + 12,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd(), nullptr, FALSE);
    KillTimer(hwnd(), kHideTimer);
    if (timeout_ms > 0) SetTimer(hwnd(), kHideTimer, UINT(timeout_ms), nullptr);
}

LRESULT BalloonTip::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kHideTimer) {
            KillTimer(hwnd(), kHideTimer);
            Hide();
            return 0;
        }
        break;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    }
    return Window::OnMessage(msg, wp, lp);
}

void BalloonTip::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    Gdiplus::RectF r = ToRectF(client);
    Gdiplus::SolidBrush back(ToColor(palette::kSurfaceRaised));
    g->FillRectangle(&back, r);
    Gdiplus::Pen edge(ToColor(palette::kAccentPressed), 1);
    g->DrawRectangle(&edge, 0.5f, 0.5f, r.Width - 1, r.Height - 1);
    TextStyle st;
    st.align = Align::kCenter;
    st.ellipsis = false;
    DrawText(*g, text_, TipFont(), r, palette::kText, st);
}

}  // namespace quavio::forms
