/*
 * A vertical scroll bar that paints its own track and thumb. ThumbRect derives the thumb from
 * range and position, and both painting and mouse handling use it, so they agree on where the
 * thumb is. Clicks and drags go through UserMove, which reports to the change callback; the
 * setters repaint without reporting, so the owner can synchronise the bar without hearing an echo.
 */
#include "modules/playlist/listdeck/track_scroll_bar.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/directui/draw.h"

namespace quavio::listdeck {

bool TrackListScrollBar::Create(HWND parent, int left, int top, int width, int height) {
    return CreateControl(parent, left, top, width, height, 0x401);
}

// std::clamp needs its lower bound not above its upper one; a maximum below the minimum therefore
// pins the position to the minimum.
int TrackListScrollBar::Clamp(int position) const { return std::clamp(position, minimum_, std::max(minimum_, maximum_)); }

void TrackListScrollBar::SetPosition(int position) {
    position = Clamp(position);
    if (position == position_) return;
    position_ = position;
    Paint();
}

void TrackListScrollBar::SetMinimum(int value) {
    minimum_ = value;
    position_ = Clamp(position_);
    Paint();
}

void TrackListScrollBar::SetMaximum(int value) {
    maximum_ = value;
    position_ = Clamp(position_);
    Paint();
}

void TrackListScrollBar::SetPageStep(int value) {
    page_step_ = value;
    Paint();
}

void TrackListScrollBar::SetTrackColour(dui::Argb c) {
    track_ = c;
    Paint();
}

void TrackListScrollBar::SetThumbColour(dui::Argb c) {
    thumb_ = c;
    Paint();
}

TrackListScrollBar::Thumb TrackListScrollBar::ThumbRect() const {
    Thumb t;
    int track = Height();
    int range = std::max(0, maximum_ - minimum_);
    // The thumb stands for one view of the content: track / (track + range).
    t.length = range == 0 ? track : std::max(20, int((long long)track * track / (track + range)));
    t.length = std::min(t.length, track);
    t.top = range == 0 ? 0 : int((long long)(track - t.length) * (position_ - minimum_) / range);
    return t;
}

void TrackListScrollBar::Paint() {
    Gdiplus::RectF rc;
    Gdiplus::Graphics* g = BeginFrame(&rc);
    if (!g) return;
    g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    dui::FillRect(*g, track_, rc);
    Thumb t = ThumbRect();
    Gdiplus::RectF thumb(rc.X + 2, float(t.top) + 1, rc.Width - 4, float(t.length) - 2);
    if (thumb.Height > 0) {
        Gdiplus::GraphicsPath path;
        // Half the smaller side makes the ends round; closing the figure joins the two half
        // circles with straight sides.
        float r = std::min(thumb.Width, thumb.Height) / 2;
        path.AddArc(thumb.X, thumb.Y, 2 * r, 2 * r, 180, 180);
        path.AddArc(thumb.X, thumb.GetBottom() - 2 * r, 2 * r, 2 * r, 0, 180);
        path.CloseFigure();
        Gdiplus::SolidBrush brush{Gdiplus::Color(dragging_ ? 0xFF4FD8CB : thumb_)};
        g->FillPath(&brush, &path);
    }
    EndFrame();
}

// An unchanged position, such as paging on at the end, neither paints nor calls back.
void TrackListScrollBar::UserMove(int position) {
    position = Clamp(position);
    if (position == position_) return;
    position_ = position;
    Paint();
    if (on_change_) on_change_(position_);
}

void TrackListScrollBar::OnNotify(int notice) {
    if (notice == dui::kNoticeCreated || notice == dui::kNoticeRedraw) Paint();
}

LRESULT TrackListScrollBar::OnEvent(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN: {
        int y = GET_Y_LPARAM(lp);
        Thumb t = ThumbRect();
        if (y < t.top) {
            UserMove(position_ - page_step_);
        } else if (y >= t.top + t.length) {
            UserMove(position_ + page_step_);
        } else {
            dragging_ = true;
            // Remembering where the thumb was grabbed keeps it from jumping to the cursor on the
            // first move.
            drag_offset_ = y - t.top;
            // Capture keeps the moves coming when the cursor leaves the narrow bar.
            SetCapture(hwnd());
            Paint();
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (dragging_) {
            Thumb t = ThumbRect();
            int free = Height() - t.length;
            int range = maximum_ - minimum_;
            int top = GET_Y_LPARAM(lp) - drag_offset_;
            // Reverses ThumbRect: top 53 of 107 free pixels over a range of 155 gives 76. Cursor
            // positions beyond the track are clamped by UserMove, and a thumb filling the track
            // leaves nothing to divide by.
            if (free > 0) UserMove(minimum_ + int((long long)range * top / free));
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (dragging_) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back here; that nested
            // message then finds no drag to end.
            dragging_ = false;
            if (msg == WM_LBUTTONUP) ReleaseCapture();
            Paint();
        }
        return 0;
    case WM_MOUSEWHEEL:
        if (wheel_target_) return SendMessageW(wheel_target_, msg, wp, lp);
        break;
    }
    return dui::kUnhandled;
}

}  // namespace quavio::listdeck
