/*
 * Converts hits to row texts and stored hashes, and answers list events with plain values, so that
 * no window is needed here. A row's hashes come from RowDataOf once, when the hit is listed, while
 * its title, album and length are passed in again with each click. ActionRules and PagingCheck
 * each carry one remembered number between calls, so the order of the events matters to them; the
 * other functions depend on their arguments alone.
 */
#include "modules/search/seeklist/core/result_rows.h"

namespace quavio::search {

std::vector<std::string> RowTexts(const SongHit& hit) {
    return {"", hit[kHitArtist] + " - " + hit[kHitSongName], hit[kHitAlbum], hit[kHitLength], hit[kHitBitRate]};
}

HitRowData RowDataOf(const SongHit& hit) {
    HitRowData d;
    d.play_hash = SongHashOf(hit[kHitPlaySource]);
    d.video_hash = SongHashOf(hit[kHitVideoUrl]);
    d.lossless_hash = SongHashOf(hit[kHitFlacUrl]);
    d.high_quality_hash = SongHashOf(hit[kHitSqUrl]);
    d.lyrics = hit[kHitLrcUrl];
    d.copy_hash = SongHashOf(hit[kHitCopyUrl]);
    return d;
}

Command PlayCommand(const RowView& row, const HitRowData& data) {
    return {14, {row.title, data.play_hash, data.lyrics, row.length, row.album}};
}

Command AddCommand(const RowView& row, const HitRowData& data) {
    return {15, {row.title, data.play_hash, data.lyrics, row.length, row.album}};
}

Command DownloadCommand(const RowView& row, const HitRowData& data) {
    // The texts become callback arguments by position, and this order is not the field order of
    // HitRowData: the copy hash comes before the high quality one. An empty hash still takes its
    // place.
    return {7, {data.video_hash, data.lossless_hash, data.copy_hash, data.high_quality_hash, data.play_hash, row.title}};
}

static bool IsActionColumn(int column) { return column == kColPlay || column == kColAdd || column == kColDownload; }

std::optional<Command> ActionRules::DoubleClick(int row, int column, const RowView& view,
                                                const HitRowData* data) const {
    if (!data || row <= 0 || IsActionColumn(column) || data->play_hash.empty()) return std::nullopt;
    return PlayCommand(view, *data);
}

std::optional<Command> ActionRules::Click(int row, int column, const RowView& view, const HitRowData* data) {
    if (row <= 0) return std::nullopt;
    switch (column) {
    case kColPlay: {
        if (row == last_played_) return std::nullopt;
        last_played_ = row;
        // kColId stands in for the real column, because DoubleClick refuses action columns and
        // would reject kColPlay. Its tests for missing data and an empty play hash still apply.
        return DoubleClick(row, kColId, view, data);
    }
    case kColAdd:
        if (!data) return std::nullopt;
        return AddCommand(view, *data);
    case kColDownload:
        if (!data) return std::nullopt;
        return DownloadCommand(view, *data);
    default:
        return std::nullopt;
    }
}

// Integer division gives the number of rows that end at or above the bottom edge. At position 600
// with 530 visible pixels and 30 per row, 1130 / 30 is 37, so a list of 37 rows has reached its
// end and one of 38 has not.
bool PagingCheck::Scrolled(int position, bool last_page, int rows, int visible_height, int row_height) {
    if (position == last_position_ || last_page) return false;
    last_position_ = position;
    if (row_height <= 0 || rows <= 0) return false;
    // The last row has come into view.
    return (position + visible_height) / row_height >= rows;
}

HoverAction Hover(int column, const std::string& cell_text) {
    HoverAction a;
    if (column == kColId || column == kColLength || column == kColBitRate) return a;
    switch (column) {
    case kColPlay: a = ActionCellHover(ActionCell::kPlay); break;
    case kColAdd: a = ActionCellHover(ActionCell::kAdd); break;
    case kColDownload: a = ActionCellHover(ActionCell::kDownload); break;
    case kColTitle:
        // size() counts bytes, so text outside ASCII reaches the limit with fewer characters.
        // Exactly 35 bytes gives no tip.
        if (cell_text.size() > 35) a.tip = cell_text;
        break;
    case kColAlbum:
        if (cell_text.size() > 23) a.tip = cell_text;
        break;
    default:
        a.cursor = 0;
        break;
    }
    a.hide_tip = true;
    return a;
}

TipBox PlaceTip(const std::string& text, const std::function<Size2(const std::string&)>& measure, int mouse_x,
                int mouse_y, int list_left, int list_top, int stored_height) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t crlf = text.find("\r\n", start);
        // Text without a line break, even empty text, still yields one line, so the height below
        // counts at least one.
        lines.push_back(text.substr(start, crlf == std::string::npos ? std::string::npos : crlf - start));
        if (crlf == std::string::npos) break;
        start = crlf + 2;
    }
    Size2 widest{0, 0};
    for (const auto& line : lines) {
        Size2 s = measure(line);
        if (s.width > widest.width || (widest.width == 0 && widest.height == 0)) widest = s;
    }
    TipBox box;
    box.width = widest.width + 15;
    box.height = widest.height * int(lines.size()) + 5;
    box.x = mouse_x - list_left;
    // The first try is 25 pixels below the mouse. With a stored height of 530 and the mouse 250
    // below the list top, y is 275, more than the 255 left, so it becomes 225.
    box.y = mouse_y - list_top + 25;
    // In the lower half the tip goes above the mouse.
    if (box.y > stored_height - box.y) box.y = mouse_y - list_top - 25;
    return box;
}

}  // namespace quavio::search
