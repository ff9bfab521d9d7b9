// Every statement the playlist runs against 歌曲列表, each with bound values.
// Platform-free (over platform/store).
#pragma once
#include <string>
#include <vector>

#include "modules/playlist/playlist/song_row.h"
#include "platform/store/store.h"

namespace quavio::playlist {

class SongStore {
public:
    explicit SongStore(store::Database& db) : db_(db) {}

    // The 歌曲地址 of the first stored row with this address; "" when none.
    std::string FindAddress(const std::string& address);
    bool Insert(const SongItem& item);
    // Every row in stored order, by position: 2 title, 3 lyrics, 4 address.
    std::vector<SongRow> LoadAll();
    // The fourth column of the first row with this address; "" when none.
    std::string FindRowAddress(const std::string& address);
    bool InsertTitleLyricsAddress(const std::string& title, const std::string& lyrics,
                                  const std::string& address);
    bool DeleteAddress(const std::string& address);
    bool DeleteAll();

    store::Database& db() { return db_; }

private:
    store::Database& db_;
};

}  // namespace quavio::playlist
