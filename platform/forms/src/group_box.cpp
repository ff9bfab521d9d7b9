#include "platform/forms/group_box.h"

#include <shellapi.h>

#include "platform/forms/src/kit.h"

namespace quavio::forms {

bool GroupBox::Create(HWND parent, const Rect& r, const std::string& caption) {
    caption_ = caption;
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
}

void GroupBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    Redraw();
}

void GroupBox::SetFramed(bool on) {
    framed_ = on;
    Redraw();
}

void GroupBox::SetFill(Argb colour) {
    fill_ = colour;
    Redraw();
}

bool GroupBox::EmbedInto(HWND host, int x, int y) {
    if (!hwnd() || !host || !IsWindow(host)) return false;
    Rect r = Bounds();
    LONG style = GetWindowLongW(hwnd(), GWL_STYLE);
    SetWindowLongW(hwnd(), GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD);
    SetParent(hwnd(), host);
    SetWindowPos(hwnd(), HWND_TOP, x, y, r.width, r.height, SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ShowWindow(hwnd(), SW_SHOWNA);
    Redraw();
    return true;
}

bool GroupBox::PaintBackdrop(HDC dc, const RECT& client) {
    if (!fill_ && !framed_) return false;
    auto g = MakeGraphics(dc);
    Gdiplus::RectF r = ToRectF(client);
    if (framed_) {
        float top = caption_.empty() ? 0.5f : 10.5f;
        Gdiplus::RectF box(0.5f, top, r.Width - 1, r.Height - top - 0.5f);
        if (fill_) FillRoundRect(*g, box, 8, fill_);
        Font f;
        f.size = 12;
        f.bold = true;
        Gdiplus::RectF label;
        if (!caption_.empty()) {
            Gdiplus::SizeF size = MeasureText(caption_, f);
            label = Gdiplus::RectF(14, 0, size.Width + 12, 21);
            // The frame line breaks where the caption sits on it.
            g->SetClip(label, Gdiplus::CombineModeExclude);
        }
        StrokeRoundRect(*g, box, 8, WithAlpha(palette::kBorder, 220));
        g->ResetClip();
        if (!caption_.empty()) {
            TextStyle st;
            st.align = Align::kCenter;
            DrawText(*g, caption_, f, label, palette::kTextDim, st);
        }
    } else if (fill_) {
        Gdiplus::SolidBrush brush(ToColor(fill_));
        g->FillRectangle(&brush, r);
    }
    return true;
}

void GroupBox::Paint(HDC dc, const RECT& client) { PaintBackdrop(dc, client); }

void GroupBox::AcceptFiles(bool accept) {
    if (hwnd()) DragAcceptFiles(hwnd(), accept);
}

LRESULT GroupBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DROPFILES) {
        std::vector<std::string> paths = TakeDroppedFiles(reinterpret_cast<HDROP>(wp));
        if (on_files_dropped && !paths.empty()) on_files_dropped(paths);
        return 0;
    }
    if (msg == WM_NCHITTEST && !on_mouse_enter && !on_mouse_leave) {
        // Clicks on the bare panel go to what lies behind (the skin host's
        // caption drag works through an embedded panel).
        return HTTRANSPARENT;
    }
    return Control::OnMessage(msg, wp, lp);
}

}  // namespace quavio::forms
