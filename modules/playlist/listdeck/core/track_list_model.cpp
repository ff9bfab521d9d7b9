#include "modules/playlist/listdeck/core/track_list_model.h"

#include <algorithm>

namespace quavio::listdeck {

namespace {
constexpr int kVkUp = 0x26;
constexpr int kVkDown = 0x28;
}  // namespace

std::string TooltipText(const TrackItem& item) {
    return item.title + "\r\n时间:" + item.duration + "\r\n文件名:" + item.address;
}

void TrackListModel::AddRow(Effects& e, int row) {
    if (row <= 0) return;
    if (std::find(e.repaint_rows.begin(), e.repaint_rows.end(), row) == e.repaint_rows.end())
        e.repaint_rows.push_back(row);
}

bool TrackListModel::Remove(int row) {
    if (!IsRow(row)) return false;
    items_.erase(items_.begin() + (row - 1));
    auto fix = [&](int& r) {
        if (r == row) r = 0;
        else if (r > row) --r;
    };
    fix(selected_);
    fix(hovered_);
    fix(current_);
    return true;
}

void TrackListModel::Clear() {
    items_.clear();
    selected_ = hovered_ = current_ = 0;
}

const TrackItem* TrackListModel::Item(int row) const { return IsRow(row) ? &items_[row - 1] : nullptr; }

bool TrackListModel::Replace(int row, TrackItem item) {
    if (!IsRow(row)) return false;
    items_[row - 1] = std::move(item);
    return true;
}

void TrackListModel::ReplaceAll(std::vector<TrackItem> items) {
    items_ = std::move(items);
    selected_ = hovered_ = current_ = 0;
}

void TrackListModel::SetRowHeight(int row_height) {
    if (row_height > 0) row_height_ = row_height;
}

void TrackListModel::Layout(bool reset_steps) {
    long long overflow = (long long)Count() * row_height_ - height_;
    if (overflow <= 0) {
        scroll_visible_ = false;
        position_ = 0;
        maximum_ = 0;
    } else {
        maximum_ = int(std::min<long long>(overflow, 0x7FFFFFFF));
        scroll_visible_ = true;
        position_ = std::min(position_, maximum_);
    }
    if (reset_steps) {
        page_step_ = row_height_;
        line_step_ = 50;
    }
}

bool TrackListModel::SetScrollPosition(int position) {
    position = std::clamp(position, 0, maximum_);
    if (position == position_) return false;
    position_ = position;
    return true;
}

Hit TrackListModel::HitTest(int x, int y) const {
    Hit h;
    long long yy = (long long)y + (scroll_visible_ ? position_ : 0);
    if (yy < 0) return h;
    long long row = yy / row_height_ + 1;
    if (row < 1 || row > Count()) return h;
    h.row = int(row);
    h.x = x;
    h.y = int(yy % row_height_);
    return h;
}

int TrackListModel::FirstVisibleRow() const {
    if (Count() == 0) return 0;
    return std::min(Count(), (scroll_visible_ ? position_ : 0) / row_height_ + 1);
}

int TrackListModel::LastVisibleRow() const {
    if (Count() == 0) return 0;
    int bottom = (scroll_visible_ ? position_ : 0) + std::max(height_, 0) - 1;
    return std::clamp(bottom / row_height_ + 1, 1, Count());
}

int TrackListModel::OverlayAlpha(int row) const {
    if (row <= 0) return 0;
    if (row == current_) return kCurrentAlpha;
    if (row == selected_) return kSelectedAlpha;
    if (row == hovered_) return kHoverAlpha;
    return 0;
}

Effects TrackListModel::SetCurrent(int row) {
    Effects e;
    if (!IsRow(row)) row = 0;
    if (row == current_) return e;
    AddRow(e, current_);
    current_ = row;
    AddRow(e, row);
    return e;
}

Effects TrackListModel::SetSelected(int row) {
    Effects e;
    if (!IsRow(row)) row = 0;
    if (row == selected_) return e;
    AddRow(e, selected_);
    selected_ = row;
    AddRow(e, row);
    return e;
}

Effects TrackListModel::ScrollIntoView(int row) {
    Effects e;
    if (!IsRow(row) || !scroll_visible_) return e;
    int top = (row - 1) * row_height_;
    int wanted = position_;
    if (top < position_) wanted = top;
    else if (top + row_height_ > position_ + height_) wanted = top + row_height_ - height_;
    if (SetScrollPosition(wanted)) e.repaint_all = true;
    e.follow_mouse = true;
    return e;
}

Effects TrackListModel::MouseMove(int x, int y) {
    Effects e;
    Hit h = HitTest(x, y);
    if (h.row == hovered_) return e;
    int old = hovered_;
    hovered_ = h.row;
    AddRow(e, old);
    if (h.row) {
        AddRow(e, h.row);
        e.tooltip = TooltipText(items_[h.row - 1]);
    }
    return e;
}

Effects TrackListModel::MouseLeave() {
    Effects e;
    int old = hovered_;
    hovered_ = 0;
    e.tooltip = std::string();
    AddRow(e, old);
    return e;
}

Effects TrackListModel::LeftDown(int x, int y, bool double_click) {
    Hit h = HitTest(x, y);
    if (!h.row) return SetSelected(0);
    Effects e;
    if (h.row != selected_) {
        e = SetSelected(h.row);
        e.selected = h.row;
    }
    if (double_click) e.double_clicked = h.row;
    return e;
}

Effects TrackListModel::Key(int virtual_key) {
    Effects e;
    if (Count() == 0 || (virtual_key != kVkUp && virtual_key != kVkDown)) {
        e.handled = virtual_key == kVkUp || virtual_key == kVkDown;
        return e;
    }
    int row = std::clamp(selected_ + (virtual_key == kVkUp ? -1 : 1), 1, Count());
    if (row == selected_) return e;
    e = SetSelected(row);
    e.selected = row;
    Effects s = ScrollIntoView(row);
    e.repaint_all = s.repaint_all;
    e.follow_mouse = s.follow_mouse;
    return e;
}

Effects TrackListModel::Wheel(int delta) {
    Effects e;
    if (!scroll_visible_) {
        e.handled = false;
        return e;
    }
    long long wanted = (long long)(position_ - (double(delta) / 120.0) * line_step_);
    wanted = std::clamp<long long>(wanted, 0, maximum_);
    if (SetScrollPosition(int(wanted))) e.repaint_all = true;
    e.follow_mouse = true;
    return e;
}

}  // namespace quavio::listdeck
