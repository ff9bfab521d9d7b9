// What the mouse over a cell of a result list asks for, shared by the result
// lists of Seeklist and Seekdemo: the cursor, a tip, and the action cells'
// own hand and tip text. Platform-free.
#pragma once
#include <optional>
#include <string>

namespace quavio::search {

struct HoverAction {
    bool hide_tip = false;  // the list's own tip goes (Seeklist draws one)
    int cursor = -1;        // 1 hand, 0 arrow, -1 leave as it is
    std::optional<std::string> tip;
};

// The three action cells of a result row.
enum class ActionCell { kPlay, kAdd, kDownload };

// Over an action cell: the hand and the cell's tip ("播放", "添加到列表", "下载").
HoverAction ActionCellHover(ActionCell cell);

}  // namespace quavio::search
