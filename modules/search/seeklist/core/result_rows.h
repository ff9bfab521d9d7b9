// What the result list shows and keeps for each hit, and the rules that turn
// the user's clicks, hovers and scrolls into actions. Platform-free: the
// window applies the decisions.
#pragma once
#include <stdint.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/search/protocol/song_hit.h"
#include "modules/search/shared/hover.h"

namespace quavio::search {

// Columns of the visible list, numbered from 1.
enum ListColumn : int {
    kColId = 1,
    kColTitle,
    kColAlbum,
    kColLength,
    kColBitRate,
    kColPlay,
    kColAdd,
    kColDownload,
};

// Texts of columns 2 to 5 of a hit row.
std::vector<std::string> RowTexts(const SongHit& hit);  // {"", title, album, length, bit rate}

constexpr const char* kEndRowText = "真的没有了........";

// The texts the actions of one row need.
struct HitRowData {
    std::string play_hash;
    std::string video_hash;
    std::string lossless_hash;
    std::string high_quality_hash;
    std::string lyrics;  // the lyrics address as it stands
    std::string copy_hash;
};
HitRowData RowDataOf(const SongHit& hit);

// One message for the program's command callback: the code and its texts in
// argument order (arguments 2, 3, ...).
struct Command {
    int32_t code = 0;
    std::vector<std::string> texts;
};

// Visible texts of the row that travel with code 14 and 15.
struct RowView {
    std::string title;   // column 2
    std::string album;   // column 3
    std::string length;  // column 4
};

Command PlayCommand(const RowView& row, const HitRowData& data);      // 14
Command AddCommand(const RowView& row, const HitRowData& data);       // 15
Command DownloadCommand(const RowView& row, const HitRowData& data);  // 7

// Click, double-click and menu decisions. Rows without data (0, the end row,
// rows past the data) never send anything.
class ActionRules {
public:
    // Double-click on (row, column): code 14 when the row has a play hash and
    // the column is no action cell.
    std::optional<Command> DoubleClick(int row, int column, const RowView& view, const HitRowData* data) const;
    // Click (or menu item) on an action cell; other columns give nothing.
    std::optional<Command> Click(int row, int column, const RowView& view, const HitRowData* data);

    int last_played_row() const { return last_played_; }

private:
    int last_played_ = 0;  // kept across searches
};

// The paging check: whether a scroll to position p shows the last row.
class PagingCheck {
public:
    // True when the next page should be fetched.
    bool Scrolled(int position, bool last_page, int rows, int visible_height, int row_height);

private:
    int last_position_ = 0;  // kept across searches
};

// Hover: what to do when the mouse is over (row, column).
HoverAction Hover(int column, const std::string& cell_text);

// Size and place of the tip. measure gives the pixel size of one line.
struct TipBox {
    int x = 0, y = 0, width = 0, height = 0;
};
struct Size2 {
    int width = 0, height = 0;
};
TipBox PlaceTip(const std::string& text, const std::function<Size2(const std::string&)>& measure, int mouse_x,
                int mouse_y, int list_left, int list_top, int stored_height);

}  // namespace quavio::search
