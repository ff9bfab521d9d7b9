#include "modules/search/seekdemo/core/demo_rows.h"

namespace quavio::search::demo {

const std::array<ColumnSpec, kColumnCount> kColumns = {{
    {"ID", 40},
    {"", 50},
    {"歌曲/歌手", 200},
    {"专辑", 150},
    {"时长", 60},
    {"音质", 60},
    {"操作", 30},
    {"操作", 30},
    {"操作", 30},
    {"歌曲地址", 0},
    {"MV地址", 0},
    {"无损地址", 0},
    {"SQ音质地址", 0},
    {"LQ音质地址", 0},
    {"Listen音质地址", 0},
    {"图片地址", 0},
    {"歌词地址", 0},
    {"", 0},
    {"320音质", 0},
    {"", 0},
    {"", 0},
}};

namespace {
constexpr size_t kSongTipName = 28;
constexpr size_t kSongTipArtist = 23;
constexpr size_t kAlbumTip = 23;
}  // namespace

std::vector<std::string> RowTexts(const SongHit& hit, int row) {
    std::vector<std::string> t(kColumnCount);
    auto at = [&t](int column) -> std::string& { return t[size_t(column - 1)]; };
    at(kColId) = std::to_string(row);
    const std::string& artist = hit[kHitArtist];
    const std::string& name = hit[kHitSongName];
    at(kColSong) = artist.empty() ? name : name.empty() ? artist : artist + " - " + name;
    at(kColAlbum) = hit[kHitAlbum];
    at(kColLength) = hit[kHitLength];
    at(kColBitRate) = hit[kHitBitRate];
    at(kColSource) = hit[kHitPlaySource];
    at(kColVideo) = hit[kHitVideoUrl];
    at(kColFlac) = hit[kHitFlacUrl];
    at(kColSq) = hit[kHitSqUrl];
    at(kColLq) = hit[kHitLqUrl];
    at(kColListen) = hit[kHitListenUrl];
    at(kColPicture) = hit[kHitPicUrl];
    at(kColLyrics) = hit[kHitLrcUrl];
    at(kColSongId) = hit[kHitSongId];
    at(kColCopy) = hit[kHitCopyUrl];
    at(kColArtist) = artist;
    at(kColSongName) = name;
    return t;
}

std::optional<PlayRequest> DemoActions::DoubleClick(int row, int column, const RowView& view) const {
    if (row < 1 || view.source.empty()) return std::nullopt;
    if (column == kColPlay || column == kColAdd || column == kColDownload) return std::nullopt;
    return PlayRequest{view.artist, view.song_name, view.source};
}

std::optional<PlayRequest> DemoActions::Click(int row, int column, const RowView& view) {
    if (row < 1 || column != kColPlay || row == last_played_) return std::nullopt;
    last_played_ = row;
    return DoubleClick(row, kColId, view);
}

HoverAction Hover(int row, int column, const RowView& view) {
    HoverAction a;
    if (row < 1) {
        a.cursor = 0;
        return a;
    }
    switch (column) {
    case kColId:
    case kColValue:
    case kColLength:
    case kColBitRate:
        break;
    case kColPlay: a = ActionCellHover(ActionCell::kPlay); break;
    case kColAdd: a = ActionCellHover(ActionCell::kAdd); break;
    case kColDownload: a = ActionCellHover(ActionCell::kDownload); break;
    case kColSong:
        if (view.song_name.size() > kSongTipName || view.artist.size() > kSongTipArtist)
            a.tip = view.song_name + "\r\n" + view.artist;
        break;
    case kColAlbum:
        if (view.album.size() > kAlbumTip) a.tip = view.album;
        break;
    default:
        a.cursor = 0;
        break;
    }
    return a;
}

}  // namespace quavio::search::demo
