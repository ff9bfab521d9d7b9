#include "platform/forms/skin_host.h"

#include "platform/forms/form.h"
#include "platform/forms/messages.h"
#include "platform/forms/opacity.h"
#include "platform/forms/src/kit.h"
#include "platform/forms/src/pixel_surface.h"

namespace quavio::forms {

namespace {
constexpr wchar_t kHostName[] = L"QuavioSkinHost";
constexpr int kButtonSize = 28;
constexpr int kButtonGap = 2;
constexpr int kMarginRight = 8;
}  // namespace

HWND SkinHostOf(HWND form) {
    if (!form) return nullptr;
    return FindWindowExW(form, nullptr, KitClassName(), kHostName);
}

SkinHost::SkinHost() {
    buttons_.push_back(CaptionButton{kCloseButtonId, Glyph::kClose, {}});
}

SkinHost::~SkinHost() {
    if (form_ && form_->skin_host_ == this) form_->skin_host_ = nullptr;
    DropCache();
}

bool SkinHost::Create(Form& form) {
    if (!form.hwnd()) return false;
    RECT c;
    GetClientRect(form.hwnd(), &c);
    if (!CreateKitWindow(form.hwnd(), Rect{0, 0, c.right, c.bottom},
                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, kHostName))
        return false;
    form_ = &form;
    form.skin_host_ = this;
    title_ = form.Caption();
    HWND root = form.hwnd();
    SetWindowLongW(root, GWL_EXSTYLE, GetWindowLongW(root, GWL_EXSTYLE) | WS_EX_LAYERED);
    ApplyOpacity();
    Layout();
    return true;
}

void SkinHost::SetTitle(const std::string& title) {
    title_ = title;
    DropCache();
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

std::string SkinHost::Title() const { return title_; }

void SkinHost::SetCaptionHeight(int height) {
    caption_height_ = std::max(0, height);
    DropCache();
    Layout();
}

void SkinHost::ShowMinimiseButton(bool show) {
    if (show == show_minimise_) return;
    show_minimise_ = show;
    if (show) {
        buttons_.insert(buttons_.begin() + 1, CaptionButton{kMinimiseButtonId, Glyph::kMinimise, {}});
    } else {
        for (auto it = buttons_.begin(); it != buttons_.end(); ++it)
            if (it->id == kMinimiseButtonId) {
                buttons_.erase(it);
                break;
            }
    }
    Layout();
}

void SkinHost::AddCaptionButton(int id, Glyph glyph) {
    buttons_.push_back(CaptionButton{id, glyph, {}});
    Layout();
}

void SkinHost::SetAlpha(int alpha) {
    alpha_ = std::clamp(alpha, 0, 255);
    ApplyOpacity();
}

void SkinHost::SetTransparency(int transparency) {
    transparency_ = std::clamp(transparency, 0, 255);
    ApplyOpacity();
}

int SkinHost::EffectiveOpacity() const { return forms::EffectiveOpacity(alpha_, transparency_); }

void SkinHost::ApplyOpacity() {
    if (!hwnd()) return;
    HWND root = GetAncestor(hwnd(), GA_ROOT);
    if (!root) return;
    LONG ex = GetWindowLongW(root, GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED)) SetWindowLongW(root, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(root, 0, BYTE(EffectiveOpacity()), LWA_ALPHA);
}

bool SkinHost::SetBackgroundPicture(const std::vector<uint8_t>& bytes) {
    Picture next;
    if (!next.Load(bytes)) return false;
    picture_ = std::move(next);
    DropCache();
    Redraw();
    return true;
}

void SkinHost::ClearBackgroundPicture() {
    picture_.Reset();
    DropCache();
    Redraw();
}

void SkinHost::Layout() {
    if (!hwnd()) return;
    RECT c;
    GetClientRect(hwnd(), &c);
    int x = c.right - kMarginRight;
    int top = std::max(0, (std::min(caption_height_, 48) - kButtonSize) / 2);
    for (auto& b : buttons_) {
        b.rect = RECT{x - kButtonSize, top, x, top + kButtonSize};
        x -= kButtonSize + kButtonGap;
    }
    InvalidateRect(hwnd(), nullptr, FALSE);
}

int SkinHost::ButtonAt(POINT p) const {
    for (const auto& b : buttons_)
        if (PtInRect(&b.rect, p)) return b.id;
    return 0;
}

void SkinHost::DropCache() { cache_.reset(); }

void SkinHost::RenderCache() {
    RECT c;
    GetClientRect(hwnd(), &c);
    if (cache_ && cache_->width() == std::max<LONG>(1, c.right) && cache_->height() == std::max<LONG>(1, c.bottom))
        return;
    DropCache();
    auto cache = std::make_unique<PixelSurface>();
    if (!cache->Ensure(c.right, c.bottom)) return;
    HDC dc = cache->dc();
    {
        auto g = MakeGraphics(dc);
        float w = float(c.right), h = float(c.bottom);
        float cap = float(caption_height_);
        if (picture_.bitmap()) {
            // Cover the host, keeping the picture's proportions.
            float pw = float(picture_.Width()), ph = float(picture_.Height());
            float scale = std::max(w / pw, h / ph);
            float dw = pw * scale, dh = ph * scale;
            g->DrawImage(picture_.bitmap(), Gdiplus::RectF((w - dw) / 2, (h - dh) / 2, dw, dh));
            Gdiplus::LinearGradientBrush shade(Gdiplus::PointF(0, 0), Gdiplus::PointF(0, h),
                                               ToColor(WithAlpha(palette::kWindow, 150)),
                                               ToColor(WithAlpha(palette::kWindow, 90)));
            g->FillRectangle(&shade, 0.0f, 0.0f, w, h);
        } else {
            Gdiplus::LinearGradientBrush body(Gdiplus::PointF(0, 0), Gdiplus::PointF(0, h),
                                              ToColor(MakeArgb(255, 0x1D, 0x22, 0x2C)),
                                              ToColor(MakeArgb(255, 0x12, 0x14, 0x19)));
            g->FillRectangle(&body, 0.0f, 0.0f, w, h);
            // A soft glow of the accent in the top-left corner.
            Gdiplus::GraphicsPath glow;
            glow.AddEllipse(-w * 0.35f, -h * 0.3f, w * 0.9f, h * 0.6f);
            Gdiplus::PathGradientBrush glow_brush(&glow);
            glow_brush.SetCenterColor(ToColor(WithAlpha(palette::kAccent, 38)));
            Gdiplus::Color edge[] = {ToColor(WithAlpha(palette::kAccent, 0))};
            INT count = 1;
            glow_brush.SetSurroundColors(edge, &count);
            g->FillPath(&glow_brush, &glow);
        }
        if (cap > 0) {
            Gdiplus::SolidBrush band(ToColor(WithAlpha(palette::kWindowTop, picture_.bitmap() ? 110 : 150)));
            g->FillRectangle(&band, 0.0f, 0.0f, w, cap);
            Gdiplus::Pen line(ToColor(WithAlpha(palette::kBorder, 160)), 1.0f);
            g->DrawLine(&line, 0.0f, cap - 0.5f, w, cap - 0.5f);
            // The player's mark and the title.
            float mark = std::min(22.0f, cap - 12.0f);
            if (mark > 8) {
                float my = (std::min(cap, 48.0f) - mark) / 2;
                Supersample(*g, Gdiplus::RectF(11, my - 1, mark + 2, mark + 2), [&](Gdiplus::Graphics& t) {
                    Gdiplus::LinearGradientBrush disc(Gdiplus::PointF(11, my - 1),
                                                      Gdiplus::PointF(13 + mark, my + mark + 1),
                                                      ToColor(palette::kAccentHover), ToColor(palette::kAccentPressed));
                    t.FillEllipse(&disc, 12.0f, my, mark, mark);
                });
                DrawGlyph(*g, Glyph::kPlay, Gdiplus::RectF(12 + mark * 0.18f, my + mark * 0.18f, mark * 0.64f, mark * 0.64f),
                          palette::kAccentText);
                Font f;
                f.size = 15;
                f.bold = true;
                DrawText(*g, title_, f, Gdiplus::RectF(20 + mark, 0, w * 0.5f, std::min(cap, 48.0f)),
                         palette::kText);
            }
        }
        Gdiplus::Pen frame(ToColor(WithAlpha(palette::kBorder, 200)), 1.0f);
        g->DrawRectangle(&frame, 0.5f, 0.5f, w - 1.0f, h - 1.0f);
    }
    GdiFlush();
    cache_ = std::move(cache);
}

bool SkinHost::PaintBackdrop(HDC dc, const RECT& client) {
    RenderCache();
    if (!cache_) return false;
    BitBlt(dc, 0, 0, cache_->width(), cache_->height(), cache_->dc(), 0, 0, SRCCOPY);
    return true;
}

void SkinHost::Paint(HDC dc, const RECT& client) {
    PaintBackdrop(dc, client);
    auto g = MakeGraphics(dc);
    for (const auto& b : buttons_) {
        Gdiplus::RectF r = ToRectF(b.rect);
        bool hot = b.id == hot_button_;
        bool pressed = hot && b.id == pressed_button_;
        if (hot) {
            Argb fill = b.id == kCloseButtonId ? palette::kDanger : palette::kSurfaceHover;
            if (pressed) fill = Mix(fill, 0xFF000000, 0.2f);
            FillRoundRect(*g, r, 6, fill);
        }
        Argb ink = hot ? palette::kText : palette::kTextDim;
        Gdiplus::RectF gr(r.X + 6, r.Y + 6, r.Width - 12, r.Height - 12);
        DrawGlyph(*g, b.glyph, gr, ink);
    }
}

LRESULT SkinHost::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case kNotifyMessage:
        if (on_notify) on_notify(NotifyKind::kMessage, int32_t(wp), int32_t(lp));
        return 0;
    case WM_HOTKEY:
        if (on_notify) on_notify(NotifyKind::kHotkey, int32_t(wp), int32_t(lp));
        return 0;
    case WM_SIZE:
        DropCache();
        Layout();
        break;
    case WM_MOUSEMOVE: {
        int hot = ButtonAt(PointOf(lp));
        if (hot != hot_button_) {
            hot_button_ = hot;
            InvalidateRect(hwnd(), nullptr, FALSE);
        }
        break;
    }
    case WM_MOUSELEAVE:
        hot_button_ = 0;
        InvalidateRect(hwnd(), nullptr, FALSE);
        break;
    case WM_LBUTTONDOWN: {
        POINT p = PointOf(lp);
        PreviewMouseDown(hwnd());
        int id = ButtonAt(p);
        if (id) {
            pressed_button_ = id;
            SetCapture(hwnd());
            InvalidateRect(hwnd(), nullptr, FALSE);
            return 0;
        }
        // The move loop runs only while the button is really held.
        if ((drag_anywhere_ || p.y < caption_height_) && (GetKeyState(VK_LBUTTON) & 0x8000)) {
            HWND root = GetAncestor(hwnd(), GA_ROOT);
            ReleaseCapture();
            SendMessageW(root, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!pressed_button_) break;
        int id = pressed_button_;
        pressed_button_ = 0;
        ReleaseCapture();
        InvalidateRect(hwnd(), nullptr, FALSE);
        if (ButtonAt(PointOf(lp)) != id) return 0;
        if (on_caption_button) {
            on_caption_button(id);
        } else if (id == kCloseButtonId) {
            PostMessageW(GetAncestor(hwnd(), GA_ROOT), WM_CLOSE, 0, 0);
        } else if (id == kMinimiseButtonId) {
            ShowWindow(GetAncestor(hwnd(), GA_ROOT), SW_MINIMIZE);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (pressed_button_) {
            pressed_button_ = 0;
            InvalidateRect(hwnd(), nullptr, FALSE);
        }
        break;
    }
    return Control::OnMessage(msg, wp, lp);
}

}  // namespace quavio::forms
