/*
 * Draws the song rows and turns window messages into changes of the TrackListModel. Each input
 * message goes to the model, which answers with an Effects value, and Apply carries that out:
 * repaints, tooltip, callbacks, a follow-up mouse move. The scroll bar is a separate window whose
 * position mirrors the model's; user moves of the bar come back through ScrolledTo. Changes to the
 * number of rows or to the height need a Layout before the next paint, which Redraw does by way of
 * OnNotify.
 */
#include "modules/playlist/listdeck/track_list_view.h"

#include <windowsx.h>

#include "modules/playlist/listdeck/builtin_pictures.h"
#include "platform/directui/draw.h"
#include "platform/directui/kit.h"
#include "platform/forms/colour.h"

namespace quavio::listdeck {

namespace {

namespace pal = forms::palette;
constexpr int kPicture = 31;
// The play picture sits on the cover (5, 5, 40 x 40), centred: the title
// box takes the row's width up to 5 pixels from its right edge.
constexpr float kPictureLeft = 5 + (40 - kPicture) / 2.0f;
// Both offsets are 5 + 9 / 2 = 9.5, so whole pixels 10 to 40 inside the row count as the picture,
// 31 each way.
constexpr float kPictureTop = 5 + (40 - kPicture) / 2.0f;
// The Listdeck window's opaque white, under the list's own background.
constexpr dui::Argb kUnderlay = 0xFFFFFFFF;
constexpr dui::Argb kInk = forms::MakeArgb(255, 0x4A, 0x50, 0x5C);
constexpr dui::Argb kInkStrong = forms::MakeArgb(255, 0x1C, 0x20, 0x27);
constexpr dui::Argb kInkPlaying = pal::kAccentPressed;
constexpr dui::Argb kScrollTrack = forms::MakeArgb(255, 0xE6, 0xE9, 0xEE);

// White overlays barely show on white: the text marks the rows too, the
// playing one in the accent, the selected and hovered ones darker.
dui::Argb TextColour(const TrackListModel& model, int row, uint8_t alpha) {
    // The current row is tested first, matching the precedence of OverlayAlpha when a row has
    // several states.
    if (row == model.current()) return dui::WithAlpha(kInkPlaying, alpha);
    if (row == model.selected() || row == model.hovered()) return dui::WithAlpha(kInkStrong, alpha);
    return dui::WithAlpha(kInk, alpha);
}

}  // namespace

TrackListView::TrackListView() = default;
// Destroy is called here because from the base destructor a virtual call would no longer reach
// this class's OnNotify.
TrackListView::~TrackListView() { Destroy(); }

bool TrackListView::Create(HWND parent, int left, int top, int width, int height, int row_height,
                           std::optional<dui::Argb> background) {
    // Row height and background are set before the control exists, so the layout and painting that
    // follow its creation already use them.
    model_.SetRowHeight(row_height);
    if (background) background_ = *background;
    return CreateControl(parent, left, top, width, height, 0x401);
}

void TrackListView::OnNotify(int notice) {
    switch (notice) {
    case dui::kNoticeCreated: {
        format_.Create(0, 0);
        format_.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        format_.SetFlags(Gdiplus::StringFormatFlagsNoWrap);
        RECT b = Bounds();
        // The bar is a sibling of the list, not its child, and sits one pixel inside the right,
        // top and bottom edges. For bounds (6, 6) to (778, 353) it gets left 767, top 7 and height
        // 345.
        scroll_.Create(GetParent(hwnd()), b.right - 11, b.top + 1, 10, (b.bottom - b.top) - 2);
        SetWindowPos(scroll_.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // A wheel turn over the bar is passed on, so it scrolls the list as well.
        scroll_.SetWheelTarget(hwnd());
        scroll_.SetTrackColour(kScrollTrack);
        scroll_.SetChangeCallback([this](int position) { ScrolledTo(position); });
        cover_ = MakeCoverPicture();
        play_ = MakePlayPicture(false);
        play_hot_ = MakePlayPicture(true);
        title_font_ = dui::KitFont(14);
        small_font_ = dui::KitFont(12);
        model_.SetHeight(b.bottom - b.top);
        // Layout comes last: it needs the model's height and an existing bar to bring up to date.
        Layout(true);
        break;
    }
    case dui::kNoticeDestroyed:
        // Windows destroys children with their parent but not siblings, so the bar has to be
        // destroyed explicitly.
        scroll_.Destroy();
        format_.Delete();
        cover_.reset();
        play_.reset();
        play_hot_.reset();
        break;
    case dui::kNoticeRedraw:
        // Redraw recomputes the layout first.
        model_.SetHeight(Height());
        Layout(false);
        PaintAll();
        break;
    }
}

void TrackListView::Layout(bool reset_steps) {
    model_.Layout(reset_steps);
    if (!scroll_.Exists()) return;
    if (model_.scroll_visible()) {
        // The maximum goes first because the bar clamps a position to the maximum it has.
        // SetPosition does not call the change callback, so this cannot loop back into ScrolledTo.
        scroll_.SetMaximum(model_.scroll_maximum());
        scroll_.SetPosition(model_.scroll_position());
        scroll_.Show(true);
    } else {
        scroll_.SetPosition(0);
        scroll_.Show(false);
    }
    scroll_.SetLineStep(model_.line_step());
    scroll_.SetPageStep(model_.page_step());
}

// Runs on moves too, since a sibling bar does not travel with the list. The layout is redone only
// if the list's height differs from the bar's height plus 2, so the comparison has to come before
// the bar is resized.
void TrackListView::SizeChanged() {
    model_.SetHeight(Height());
    if (!scroll_.Exists()) return;
    if (scroll_.Height() != Height() - 2) Layout(false);
    RECT b = Bounds();
    scroll_.Move(b.right - 11, b.top + 1, 10, (b.bottom - b.top) - 2);
}

// The rectangle may reach outside the client area. Row 3 at height 50 and scroll position 30 has
// top 2 * 50 - 30 = 70 and bottom 120.
RECT TrackListView::RowRect(int row) const {
    int top = model_.RowTop(row);
    RECT r{0, top, Width(), top + model_.row_height()};
    return r;
}

void TrackListView::PaintAll() {
    Gdiplus::RectF rc;
    Gdiplus::Graphics* g = BeginFrame(&rc);
    if (!g) return;
    // The background can be translucent, so each frame starts from an opaque colour.
    g->Clear(Gdiplus::Color(kUnderlay));
    dui::FillRect(*g, background_, rc);
    // A first row of 0, meaning none, ends the loop at once.
    for (int row = model_.FirstVisibleRow(); row >= 1 && row <= model_.LastVisibleRow(); ++row) {
        RECT r = RowRect(row);
        DrawItem(*g, row, Gdiplus::RectF(float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)));
    }
    EndFrame();
}

void TrackListView::PaintRow(int row) {
    // The repaint was posted, so by now the row may have been removed or scrolled out of view.
    if (!model_.IsRow(row) || row < model_.FirstVisibleRow() || row > model_.LastVisibleRow()) return;
    RECT r = RowRect(row);
    Gdiplus::RectF rf(float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top));
    Gdiplus::RectF rc;
    Gdiplus::Graphics* g = BeginFrame(&rc, false);
    if (!g) return;
    // The clip confines the clear and the background fill, which both cover more than the row, to
    // this row.
    g->SetClip(rf);
    g->Clear(Gdiplus::Color(kUnderlay));
    dui::FillRect(*g, background_, rc);
    DrawItem(*g, row, rf);
    // A partly visible row is cut to the frame: a row from -20 to 30 presents only 0 to 30.
    RECT part{r.left, std::max<LONG>(r.top, 0), r.right, std::min<LONG>(r.bottom, LONG(rc.Height))};
    EndFrame(&part);
}

// Layers go from back to front: overlay, cover, texts, play mark. The overlay lies under the cover
// and so does not fade it.
void TrackListView::DrawItem(Gdiplus::Graphics& g, int row, const Gdiplus::RectF& r) {
    const TrackItem* item = model_.Item(row);
    if (!item) return;
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    int overlay = model_.OverlayAlpha(row);
    if (overlay) dui::FillRect(g, dui::WithAlpha(0xFFFFFF, uint8_t(overlay)), r);
    // A row's own cover is decoded on each paint and freed at the end; with no bytes or no decoded
    // image the shared cover_ is drawn.
    std::unique_ptr<Gdiplus::Image> own = item->cover.empty() ? nullptr : dui::ImageFromBytes(item->cover);
    Gdiplus::Image* cover = own ? own.get() : cover_.get();
    if (cover) g.DrawImage(cover, Gdiplus::RectF(r.X + 5, r.Y + 5, 40, 40));
    if (title_font_)
        dui::Text(g, dui::Wide(item->title), *title_font_, TextColour(model_, row, 240),
                  Gdiplus::RectF(r.X + 50, r.Y + 8, r.Width - 55, 16), format_.format());
    if (small_font_)
        dui::Text(g, dui::Wide(item->duration), *small_font_, TextColour(model_, row, 170),
                  Gdiplus::RectF(r.X + 50, r.Y + 30, 50, 16), format_.format());
    Gdiplus::Image* mark = (hot_ && row == model_.hovered()) ? play_hot_.get() : play_.get();
    if (mark)
        g.DrawImage(mark, Gdiplus::RectF(r.X + kPictureLeft, r.Y + kPictureTop, float(kPicture), float(kPicture)));
}

// A full repaint makes the row list irrelevant, so only one of the two is done. Callbacks run
// after the repaint requests and may enter Apply again, as PlayRow does through SetCurrent.
void TrackListView::Apply(const Effects& e) {
    if (e.repaint_all) {
        if (scroll_.Exists()) scroll_.SetPosition(model_.scroll_position());
        PaintAll();
    } else {
        for (int row : e.repaint_rows) PostToSelf(kRepaintRow, WPARAM(row), 0);
    }
    if (e.tooltip) SetTooltip(dui::Wide(*e.tooltip));
    if (e.selected && on_select_) on_select_(hwnd(), *e.selected);
    if (e.double_clicked && on_double_click_) on_double_click_(hwnd(), *e.double_clicked);
    if (e.follow_mouse) FollowMouse();
}

// After scrolling, another row may lie under a resting cursor; the posted move makes the model
// test the hover again. Negative coordinates survive the packing because GET_X_LPARAM and
// GET_Y_LPARAM extend the sign.
void TrackListView::FollowMouse() {
    POINT p;
    if (!GetCursorPos(&p) || !ScreenToClient(hwnd(), &p)) return;
    PostToSelf(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
}

// The bar has already moved itself, so only the model and the rows have to follow.
void TrackListView::ScrolledTo(int position) {
    if (model_.SetScrollPosition(position)) PaintAll();
    FollowMouse();
}

// Neither lays out nor paints, which keeps bulk filling cheap; the caller must call Redraw when
// done.
void TrackListView::AddItem(TrackItem item) { model_.Add(std::move(item)); }

bool TrackListView::RemoveItem(int row) {
    if (!model_.Remove(row)) return false;
    Redraw();
    return true;
}

void TrackListView::RemoveAll() {
    model_.Clear();
    Redraw();
}

void TrackListView::ReplaceAll(std::vector<TrackItem> items) {
    model_.ReplaceAll(std::move(items));
    Redraw();
}

bool TrackListView::ReplaceItem(int row, TrackItem item) {
    if (!model_.Replace(row, std::move(item))) return false;
    // The row count is unchanged, so no layout is needed and one row's repaint is enough.
    PostToSelf(kRepaintRow, WPARAM(row), 0);
    return true;
}

void TrackListView::SetSelected(int row) { Apply(model_.SetSelected(row)); }
void TrackListView::SetCurrent(int row) { Apply(model_.SetCurrent(row)); }
void TrackListView::ScrollIntoView(int row) { Apply(model_.ScrollIntoView(row)); }

void TrackListView::SetRowHeight(int row_height) {
    model_.SetRowHeight(row_height);
    // The page step equals the row height, so the steps are reset along with the layout.
    Layout(true);
    PaintAll();
}

LRESULT TrackListView::OnEvent(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case kRepaintRow:
        PaintRow(int(wp));
        return 0;
    case WM_MOUSEMOVE: {
        int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        Hit h = model_.HitTest(x, y);
        // The item mouse hook: the play mark is the row's hot area.
        bool hot = false;
        if (h.row) {
            hot = h.x >= kPictureLeft && h.x < kPictureLeft + kPicture && h.y >= kPictureTop &&
                  h.y < kPictureTop + kPicture;
        }
        bool was_hot = hot_;
        hot_ = hot;
        Effects e = model_.MouseMove(x, y);
        // Moving onto or off the play mark within one row need not change the model's hover, so
        // the row is added here to redraw its mark.
        if (hot != was_hot && h.row && e.repaint_rows.empty()) e.repaint_rows.push_back(h.row);
        Apply(e);
        return 0;
    }
    case WM_MOUSELEAVE:
        // Cleared before Apply, so that the repainted row shows the normal mark.
        hot_ = false;
        Apply(model_.MouseLeave());
        return 0;
    case WM_LBUTTONDOWN:
        Apply(model_.LeftDown(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), wp == dui::kDoubleClick));
        return 0;
    case WM_KEYDOWN: {
        Effects e = model_.Key(int(wp));
        if (!e.handled) return dui::kUnhandled;
        Apply(e);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        Effects e = model_.Wheel(GET_WHEEL_DELTA_WPARAM(wp));
        if (!e.handled) return dui::kUnhandled;
        Apply(e);
        return 0;
    }
    case WM_SIZE:
        SizeChanged();
        return dui::kUnhandled;
    case WM_MOVE:
        SizeChanged();
        return dui::kUnhandled;
    }
    return dui::kUnhandled;
}

}  // namespace quavio::listdeck
