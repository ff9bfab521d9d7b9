/*
 * Draws a panel with an optional rounded frame, caption and fill, and keeps the finished picture
 * in layer_ so that later paints only copy it. The setters store a value and call Restyle, which
 * drops the picture. A change to the look that skips Restyle would go on showing the old picture
 * until the size changes. PaintBackdrop rebuilds the picture when it is missing or has the wrong
 * size.
 */
#include "platform/forms/group_box.h"

#include <shellapi.h>

#include "platform/forms/src/kit.h"
#include "platform/forms/src/looks.h"
#include "platform/forms/src/pixel_surface.h"

namespace quavio::forms {

GroupBox::GroupBox() = default;
GroupBox::~GroupBox() = default;

bool GroupBox::Create(HWND parent, const Rect& r, const std::string& caption) {
    caption_ = caption;
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
}

void GroupBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    Restyle();
}

void GroupBox::SetFramed(bool on) {
    framed_ = on;
    Restyle();
}

void GroupBox::SetFill(Argb colour) {
    fill_ = colour;
    Restyle();
}

void GroupBox::Restyle() {
    layer_.reset();
    Redraw();
}

bool GroupBox::EmbedInto(HWND host, int x, int y) {
    if (!hwnd() || !host || !IsWindow(host)) return false;
    Rect r = Bounds();
    LONG style = GetWindowLongW(hwnd(), GWL_STYLE);
    // SetParent does not change WS_CHILD or WS_POPUP itself, so they are swapped before the move.
    // SWP_FRAMECHANGED below makes Windows apply the new style.
    SetWindowLongW(hwnd(), GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD);
    SetParent(hwnd(), host);
    SetWindowPos(hwnd(), HWND_TOP, x, y, r.width, r.height, SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ShowWindow(hwnd(), SW_SHOWNA);
    Redraw();
    return true;
}

void DrawGroupBoxLook(Gdiplus::Graphics& g, float width, float height, const std::string& caption,
                      bool framed, Argb fill) {
    if (framed) {
        // With a caption the top edge drops to 10.5, the middle of the 21 pixel high label, so the
        // frame line meets the text at half its height.
        float top = caption.empty() ? 0.5f : 10.5f;
        Gdiplus::RectF box(0.5f, top, width - 1, height - top - 0.5f);
        if (fill) FillRoundRect(g, box, 8, fill);
        Font f;
        f.size = 12;
        f.bold = true;
        Gdiplus::RectF label;
        if (!caption.empty()) {
            Gdiplus::SizeF size = MeasureText(caption, f);
            label = Gdiplus::RectF(14, 0, size.Width + 12, 21);
            // The frame line breaks where the caption sits on it.
            g.SetClip(label, Gdiplus::CombineModeExclude);
        }
        StrokeRoundRect(g, box, 8, WithAlpha(palette::kBorder, 220));
        // The excluded region is where the caption goes, so the clip must be lifted before the
        // text is drawn.
        g.ResetClip();
        if (!caption.empty()) {
            TextStyle st;
            st.align = Align::kCenter;
            DrawText(g, caption, f, label, palette::kTextDim, st);
        }
    } else if (fill) {
        Gdiplus::SolidBrush brush(ToColor(fill));
        g.FillRectangle(&brush, Gdiplus::RectF(0, 0, width, height));
    }
}

// A frame leaves the rounded corners, and the strip above it when there is a caption, unpainted.
// Only an unframed fill with full alpha covers every pixel.
bool GroupBox::BackdropIsOpaque() const { return !framed_ && (fill_ >> 24) == 0xFF; }

bool GroupBox::PaintBackdrop(HDC dc, const RECT& client) {
    if (!fill_ && !framed_) return false;
    int w = std::max<LONG>(1, client.right), h = std::max<LONG>(1, client.bottom);
    if (!layer_ || layer_->width() != w || layer_->height() != h) {
        auto layer = std::make_unique<PixelSurface>();
        // The surface is built in a local, so a failure leaves layer_ as it was. The look then
        // goes straight to dc, and the next paint tries again.
        if (!layer->Ensure(w, h)) {
            auto g = MakeGraphics(dc);
            DrawGroupBoxLook(*g, float(client.right), float(client.bottom), caption_, framed_, fill_);
            return true;
        }
        {
            EnsureGdiplus();
            Gdiplus::Bitmap pixels(w, h, w * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(layer->bits()));
            Gdiplus::Graphics g(&pixels);
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
            g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            DrawGroupBoxLook(g, float(client.right), float(client.bottom), caption_, framed_, fill_);
        }
        layer_ = std::move(layer);
    }
    if (BackdropIsOpaque()) BitBlt(dc, 0, 0, w, h, layer_->dc(), 0, 0, SRCCOPY);
    else BlendSurface(dc, 0, 0, *layer_);
    return true;
}

void GroupBox::Paint(HDC dc, const RECT& client) { PaintBackdrop(dc, client); }

void GroupBox::AcceptFiles(bool accept) {
    if (hwnd()) DragAcceptFiles(hwnd(), accept);
}

LRESULT GroupBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DROPFILES) {
        // This also frees the drop handle, so it has to run even when no handler is set.
        std::vector<std::string> paths = TakeDroppedFiles(reinterpret_cast<HDROP>(wp));
        if (on_files_dropped && !paths.empty()) on_files_dropped(paths);
        return 0;
    }
    // A window that answers HTTRANSPARENT gets no mouse messages, so a panel with an enter or
    // leave handler keeps the normal hit test.
    if (msg == WM_NCHITTEST && !on_mouse_enter && !on_mouse_leave) {
        // Clicks on the bare panel go to what lies behind (the skin host's
        // caption drag works through an embedded panel).
        return HTTRANSPARENT;
    }
    return Control::OnMessage(msg, wp, lp);
}

}  // namespace quavio::forms
