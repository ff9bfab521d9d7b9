// The stand-alone result window's list: its columns, the texts of a hit row,
// and what a click, a double click or the mouse over a cell asks the host
// for. Platform-free.
#pragma once
#include <stdint.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "modules/search/protocol/song_hit.h"
#include "modules/search/shared/hover.h"

namespace quavio::search::demo {

// Columns, numbered from 1. 10 to 19 are the row data (width 0); 20 and 21
// hold the artist and song name of the song cell, which shows both.
enum Column : int {
    kColId = 1,
    kColValue,
    kColSong,
    kColAlbum,
    kColLength,
    kColBitRate,
    kColPlay,
    kColAdd,
    kColDownload,
    kColSource,
    kColVideo,
    kColFlac,
    kColSq,
    kColLq,
    kColListen,
    kColPicture,
    kColLyrics,
    kColSongId,
    kColCopy,
    kColArtist,
    kColSongName,
    kColumnCount = kColSongName,
};

struct ColumnSpec {
    const char* title;
    int width;
};
// kColumns[c - 1] is column c.
extern const std::array<ColumnSpec, kColumnCount> kColumns;

// Codes of the host command callback that Seekdemo sends.
constexpr int32_t kCodePlay = 2;  // artist, song name, play source
constexpr int32_t kCodeTip = 3;   // screen x, screen y, tip text

// The texts of columns 1 to 21 for a hit listed as row `row`.
std::vector<std::string> RowTexts(const SongHit& hit, int row);

// What the actions read from a row.
struct RowView {
    std::string artist;
    std::string song_name;
    std::string album;
    std::string source;
};

struct PlayRequest {
    std::string artist;
    std::string song_name;
    std::string source;
};

// Double clicks and play-cell clicks, with the last row played from the
// play cell (0 at the start).
class DemoActions {
public:
    std::optional<PlayRequest> DoubleClick(int row, int column, const RowView& view) const;
    std::optional<PlayRequest> Click(int row, int column, const RowView& view);
    int last_played() const { return last_played_; }

private:
    int last_played_ = 0;
};

// The tip goes to the host as a request; Seekdemo draws none itself.
HoverAction Hover(int row, int column, const RowView& view);

}  // namespace quavio::search::demo
