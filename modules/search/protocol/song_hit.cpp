#include "modules/search/protocol/song_hit.h"

#include "common/gbk_scan.h"
#include "common/quoted_scan.h"

namespace quavio::search {

const std::array<std::string_view, kSongKeyCount> kSongKeys = {
    "SongId",      "SongName",    "SubTitle", "Artist", "ArtistSubTitle", "AlbumId", "Album",    "AlbumSubTitle",
    "AlbumArtist", "CollectName", "Length",   "Size",   "BitRate",        "FlacUrl", "AacUrl",   "SqUrl",
    "HqUrl",       "LqUrl",       "ListenUrl", "CopyUrl", "PicUrl",       "LrcUrl",  "KlokLrc",  "MvId",
    "MvUrl",       "VideoUrl",    "Language", "Company", "Year",          "Disc",    "TrackNum", "Type",
};

namespace {

// One song object starting at `start` (the 'S' of SongId: the pattern has no
// quote before its first key). Fills values and returns the end of the match,
// or npos.
size_t MatchSong(std::string_view text, size_t start, std::array<std::string, kSongKeyCount>& values) {
    size_t i = start;
    for (size_t k = 0; k < kSongKeyCount; ++k) {
        if (k > 0) {
            if (!LiteralAt(text, i, ",\"")) return std::string_view::npos;
            i += 2;
        }
        if (!LiteralAt(text, i, kSongKeys[k])) return std::string_view::npos;
        i += kSongKeys[k].size();
        if (!LiteralAt(text, i, "\":\"")) return std::string_view::npos;
        i += 3;
        size_t close = ClosingQuote(text, i);
        if (close == std::string_view::npos) return close;
        values[k].assign(text.substr(i, close - i));
        i = close + 1;
    }
    return i;
}

}  // namespace

std::vector<std::array<std::string, kSongKeyCount>> ScanSongObjects(std::string_view reply) {
    std::vector<std::array<std::string, kSongKeyCount>> out;
    std::array<std::string, kSongKeyCount> values;
    size_t i = 0;
    while (i < reply.size()) {
        char c = reply[i];
        if (c == 'S' || c == 's') {
            size_t end = MatchSong(reply, i, values);
            if (end != std::string_view::npos) {
                out.push_back(values);
                i = end;
                continue;
            }
        }
        i += CharLength(reply, i);
    }
    return out;
}

std::vector<SongHit> ParseSongHits(std::string_view reply) {
    std::vector<SongHit> hits;
    for (const auto& g : ScanSongObjects(reply)) {
        // g[n - 1] is group n.
        SongHit h;
        h[kHitSongId] = g[0];
        h[kHitSongName] = g[1];
        h[kHitArtist] = g[3];
        h[kHitAlbumId] = g[5];
        h[kHitAlbum] = g[6];
        h[kHitLength] = g[10];
        h[kHitBitRate] = g[12];
        h[kHitFlacUrl] = g[13];
        h[kHitSqUrl] = g[15];
        h[kHitLqUrl] = g[17];
        h[kHitListenUrl] = g[18];
        h[kHitCopyUrl] = g[19];
        h[kHitPicUrl] = g[20];
        h[kHitLrcUrl] = g[21];
        h[kHitVideoUrl] = g[25];
        h[kHitPlaySource] = !h[kHitSqUrl].empty()   ? h[kHitSqUrl]
                            : !h[kHitLqUrl].empty() ? h[kHitLqUrl]
                                                    : h[kHitListenUrl];
        hits.push_back(std::move(h));
    }
    return hits;
}

std::string SongHashOf(std::string_view text) {
    size_t underscore = LastByteOutsideDbcs(text, '_');
    if (underscore == std::string_view::npos) return "";
    size_t dot = FirstByteOutsideDbcs(text, '.', underscore + 1);
    if (dot == std::string_view::npos) return "";
    return std::string(text.substr(underscore + 1, dot - underscore - 1));
}

}  // namespace quavio::search
