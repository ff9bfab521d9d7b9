// The track list's state and its row, scroll and hover maths: which row a
// point hits, what a mouse move, click, key or wheel turn changes, and which
// rows must be repainted. Platform-free: no windows.h. Coordinates are the
// control's client pixels; rows count from 1, 0 means none.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

namespace quavio::listdeck {

// One row: the seven fields of an item record (texts GBK).
struct TrackItem {
    int32_t tag = 0;
    std::string address;
    std::string duration;
    std::string title;
    std::string extra;
    std::vector<uint8_t> cover;  // picture file bytes, may be empty
    std::string lyrics;
};

// The tooltip of a row: title, then "时间:" and "文件名:" lines.
std::string TooltipText(const TrackItem& item);

// What an input step asks the control to do.
struct Effects {
    std::vector<int> repaint_rows;  // in this order, each once
    bool repaint_all = false;
    std::optional<std::string> tooltip;  // new tooltip text
    std::optional<int> selected;         // the selection callback, with this row
    std::optional<int> double_clicked;   // the double-click callback, with this row
    bool follow_mouse = false;           // post a mouse move at the cursor
    bool handled = true;                 // false: the message is not handled
};

struct Hit {
    int row = 0;  // 0 outside the rows
    int x = 0;    // point inside the row
    int y = 0;
};

// Overlay alpha of a row's state (white over the background).
constexpr int kCurrentAlpha = 220;
constexpr int kSelectedAlpha = 180;
constexpr int kHoverAlpha = 120;

class TrackListModel {
public:
    explicit TrackListModel(int row_height = 50) : row_height_(row_height > 0 ? row_height : 50) {}

    // Items.
    void Add(TrackItem item) { items_.push_back(std::move(item)); }
    bool Remove(int row);
    void Clear();
    int Count() const { return int(items_.size()); }
    const TrackItem* Item(int row) const;
    bool Replace(int row, TrackItem item);
    void ReplaceAll(std::vector<TrackItem> items);
    const std::vector<TrackItem>& Items() const { return items_; }
    bool IsRow(int row) const { return row >= 1 && row <= Count(); }

    // Geometry.
    void SetHeight(int height) { height_ = height; }
    int height() const { return height_; }
    void SetRowHeight(int row_height);
    int row_height() const { return row_height_; }
    // Overflow decides the scroll bar; reset_steps sets page = row height, line = 50.
    void Layout(bool reset_steps);
    bool scroll_visible() const { return scroll_visible_; }
    int scroll_position() const { return position_; }
    int scroll_maximum() const { return maximum_; }
    int line_step() const { return line_step_; }
    int page_step() const { return page_step_; }
    // Sets the position within 0..maximum; true when it changed.
    bool SetScrollPosition(int position);
    Hit HitTest(int x, int y) const;
    // Top of a row's rectangle in client pixels (may lie outside).
    int RowTop(int row) const { return (row - 1) * row_height_ - (scroll_visible_ ? position_ : 0); }
    int FirstVisibleRow() const;
    int LastVisibleRow() const;

    // Row states.
    int selected() const { return selected_; }
    int hovered() const { return hovered_; }
    int current() const { return current_; }
    // Overlay alpha of a row: current, else selected, else hovered, else 0.
    int OverlayAlpha(int row) const;
    Effects SetCurrent(int row);
    Effects SetSelected(int row);
    // Changes the position so the row is visible.
    Effects ScrollIntoView(int row);

    // Input.
    Effects MouseMove(int x, int y);
    Effects MouseLeave();
    Effects LeftDown(int x, int y, bool double_click);
    Effects Key(int virtual_key);
    Effects Wheel(int delta);

private:
    static void AddRow(Effects& e, int row);
    std::vector<TrackItem> items_;
    int row_height_;
    int height_ = 0;
    bool scroll_visible_ = false;
    int position_ = 0;
    int maximum_ = 0;
    int line_step_ = 50;
    int page_step_ = 50;
    int selected_ = 0;
    int hovered_ = 0;
    int current_ = 0;
};

}  // namespace quavio::listdeck
