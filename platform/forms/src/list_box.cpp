/*
 * Keeps a list of text items and paints them as rows of equal height. Positions are 1-based with 0
 * for none, while top_ is the 0-based index of the first row drawn. Clicks and arrow keys go
 * through UserSelect, which reports the change; SetSelection alters the same state silently.
 * ItemAt and Paint use the same mapping between y and row, so they must change together.
 */
#include "platform/forms/list_box.h"

#include "platform/forms/src/kit.h"

namespace quavio::forms {

bool ListBox::Create(HWND parent, const Rect& r) {
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE, 0);
}

int ListBox::AddItem(const std::string& text, int32_t value, Glyph glyph) {
    items_.push_back(Item{text, value, glyph});
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
    return int(items_.size());
}

void ListBox::RemoveItem(int position) {
    if (position < 1 || position > Count()) return;
    items_.erase(items_.begin() + (position - 1));
    // Keeps the selection on the same item: with 5 selected, removing 3 turns it into 4, and
    // removing 5 clears it. No change is reported.
    if (selection_ == position) selection_ = 0;
    else if (selection_ > position) --selection_;
    // Rows have moved under the mouse, so the hovered one is unknown until the next move.
    hot_ = 0;
    // The inner max keeps the upper bound at 0 for an emptied list; clamp needs its low bound not
    // above the high one.
    top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void ListBox::Clear() {
    items_.clear();
    selection_ = hot_ = top_ = 0;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

std::string ListBox::ItemText(int position) const {
    if (position < 1 || position > Count()) return {};
    return items_[size_t(position - 1)].text;
}

void ListBox::SetItemText(int position, const std::string& text) {
    if (position < 1 || position > Count()) return;
    items_[size_t(position - 1)].text = text;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

// Returns 0 for a position out of range, which looks the same as an item whose value is 0.
int32_t ListBox::ItemValue(int position) const {
    if (position < 1 || position > Count()) return 0;
    return items_[size_t(position - 1)].value;
}

// Asks for no repaint, because Paint does not show the value.
void ListBox::SetItemValue(int position, int32_t value) {
    if (position < 1 || position > Count()) return;
    items_[size_t(position - 1)].value = value;
}

void ListBox::SetSelection(int position) {
    // 0 is let through on purpose: it clears the selection.
    if (position < 0 || position > Count()) return;
    selection_ = position;
    EnsureVisible(position);
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void ListBox::SetItemHeight(int height) {
    // The lower limit keeps item_height_ usable as a divisor in ItemAt, EnsureVisible and the
    // wheel code.
    item_height_ = std::max(8, height);
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void ListBox::SetFont(const Font& font) {
    font_ = font;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void ListBox::SetNavigationStyle(bool on) {
    navigation_ = on;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

int ListBox::ItemAt(int y) const {
    // Division rounds towards zero, so without this check a y just above the list would hit the
    // top row.
    if (y < 0) return 0;
    // With rows of 30 and top_ at 4, y = 65 gives 2 + 4 + 1 = 7.
    int n = y / item_height_ + top_ + 1;
    return n <= Count() ? n : 0;
}

// Scrolls no further than needed and counts whole rows only. A client 100 high with rows of 30 has
// 3 of them; from top_ = 0, position 5 moves top_ to 2, which shows positions 3 to 5.
void ListBox::EnsureVisible(int position) {
    if (!hwnd() || position < 1) return;
    RECT c;
    GetClientRect(hwnd(), &c);
    int rows = std::max(1, int(c.bottom) / item_height_);
    if (position - 1 < top_) top_ = position - 1;
    else if (position - 1 >= top_ + rows) top_ = position - rows;
}

// Ignores 0, so a click below the last item keeps the selection, and ignores the current item, so
// it is not reported twice. The new state is stored before the callback runs, which lets the
// handler read it.
void ListBox::UserSelect(int position) {
    if (position < 1 || position > Count() || position == selection_) return;
    selection_ = position;
    EnsureVisible(position);
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (on_selection_change) on_selection_change(position);
}

LRESULT ListBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        PreviewMouseDown(hwnd());
        TakeFocus(hwnd());
        UserSelect(ItemAt(PointOf(lp).y));
        return 0;
    case WM_LBUTTONDBLCLK: {
        int n = ItemAt(PointOf(lp).y);
        if (n && on_double_click) on_double_click(n);
        return 0;
    }
    case WM_MOUSEMOVE: {
        int n = ItemAt(PointOf(lp).y);
        if (n != hot_) {
            hot_ = n;
            InvalidateRect(hwnd(), nullptr, FALSE);
        }
        // Not returned as handled, so the base class sees the move as well.
        break;
    }
    case WM_MOUSELEAVE:
        hot_ = 0;
        break;
    case WM_MOUSEWHEEL: {
        RECT c;
        GetClientRect(hwnd(), &c);
        int rows = std::max(1, int(c.bottom) / item_height_);
        // Moves one row per message, whatever the size of the delta. The upper bound is the last
        // top_ that still fills the view: 10 items in 3 rows stop at 7.
        top_ = std::clamp(top_ - (short(HIWORD(wp)) > 0 ? 1 : -1), 0, std::max(0, Count() - rows));
        InvalidateRect(hwnd(), nullptr, FALSE);
        return 0;
    }
    case WM_KEYDOWN:
        if (PreviewKey(hwnd(), int(wp), false)) return 0;
        // With nothing selected, Down picks item 1 and Up does nothing.
        if (wp == VK_UP && selection_ > 1) UserSelect(selection_ - 1);
        else if (wp == VK_DOWN && selection_ < Count()) UserSelect(selection_ + 1);
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog's keyboard navigation from taking the arrow keys.
        return DLGC_WANTARROWS;
    }
    return Control::OnMessage(msg, wp, lp);
}

void ListBox::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    float w = float(client.right);
    for (int i = top_; i < Count(); ++i) {
        float y = float((i - top_) * item_height_);
        // A row cut off by the lower edge is still drawn; the loop ends at the first one wholly
        // below it.
        if (y > client.bottom) break;
        int position = i + 1;
        Gdiplus::RectF row(2, y + 1, w - 4, float(item_height_) - 2);
        bool selected = position == selection_;
        if (selected) FillRoundRect(*g, row, 6, navigation_ ? WithAlpha(palette::kAccent, 40) : palette::kSelection);
        else if (position == hot_ && hovered()) FillRoundRect(*g, row, 6, WithAlpha(palette::kSurfaceHover, 200));
        if (selected && navigation_)
            FillRoundRect(*g, Gdiplus::RectF(row.X, row.Y + row.Height * 0.25f, 3, row.Height * 0.5f), 1.5f,
                          palette::kAccent);
        float x = row.X + (navigation_ ? 16 : 10);
        const Item& item = items_[size_t(i)];
        if (item.glyph != Glyph::kNone) {
            float gs = std::min(18.0f, row.Height - 10);
            DrawGlyph(*g, item.glyph, Gdiplus::RectF(x, row.Y + (row.Height - gs) / 2, gs, gs),
                      selected ? palette::kAccent : palette::kTextDim);
            x += gs + 8;
        }
        // A copy, so that the bold of the selected row does not stick to font_.
        Font f = font_;
        if (selected && navigation_) f.bold = true;
        DrawText(*g, item.text, f, Gdiplus::RectF(x, row.Y, row.GetRight() - x - 6, row.Height),
                 selected ? palette::kText : (navigation_ ? palette::kTextDim : palette::kText));
    }
}

}  // namespace quavio::forms
