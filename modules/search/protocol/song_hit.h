// One search result of the song-search service and how a reply becomes a
// list of them. Platform-free.
#pragma once
#include <stddef.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quavio::search {

// The sixteen texts of a hit, in this order.
enum HitField : int {
    kHitPlaySource = 0,  // SqUrl, else LqUrl, else ListenUrl
    kHitLength,
    kHitBitRate,
    kHitAlbumId,
    kHitArtist,
    kHitSongName,
    kHitAlbum,
    kHitVideoUrl,
    kHitFlacUrl,
    kHitSqUrl,
    kHitLqUrl,
    kHitListenUrl,
    kHitPicUrl,
    kHitLrcUrl,
    kHitCopyUrl,
    kHitSongId,
    kHitFieldCount,
};

struct SongHit {
    std::array<std::string, kHitFieldCount> fields;
    const std::string& operator[](int field) const { return fields[size_t(field)]; }
    std::string& operator[](int field) { return fields[size_t(field)]; }
};

// The 32 keys a song object must hold, in this order, each with a quoted
// string value; group n of a match belongs to key n (1-based).
constexpr size_t kSongKeyCount = 32;
extern const std::array<std::string_view, kSongKeyCount> kSongKeys;

// The keys' values of every song object in the reply, in reply order. Values
// are the bytes between the quotes as they stand (escapes are not undone).
// Key names match without regard to case; an object whose keys differ in
// order or number, or holds a value that is not a string, is skipped.
std::vector<std::array<std::string, kSongKeyCount>> ScanSongObjects(std::string_view reply);

// The hits of one reply (GBK), in reply order; empty when it holds none.
std::vector<SongHit> ParseSongHits(std::string_view reply);

// The text between the last '_' and the first '.' after it; "" when there is
// no '_' or no '.' after it.
std::string SongHashOf(std::string_view text);

}  // namespace quavio::search
