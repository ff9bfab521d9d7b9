#include "modules/playlist/playlist/song_store.h"

namespace quavio::playlist {

namespace {
const char kFindAddress[] = "SELECT 歌曲地址 FROM 歌曲列表 WHERE 歌曲地址 = ?";
const char kInsert[] = "INSERT INTO 歌曲列表 (歌曲名字, 歌词地址, 歌曲地址, 时长, 专辑) VALUES (?, ?, ?, ?, ?)";
const char kSelectAll[] = "SELECT * FROM 歌曲列表 ORDER BY rowid";
const char kSelectByAddress[] = "SELECT * FROM 歌曲列表 WHERE 歌曲地址 = ?";
const char kInsertDropped[] = "INSERT INTO 歌曲列表 (歌曲名字, 歌词地址, 歌曲地址) VALUES (?, ?, ?)";
const char kDeleteAddress[] = "DELETE FROM 歌曲列表 WHERE 歌曲地址 = ?";
const char kDeleteAll[] = "DELETE FROM 歌曲列表";
}  // namespace

std::string SongStore::FindAddress(const std::string& address) {
    store::RecordSet rs = db_.Query(kFindAddress, {address});
    return rs.Field("歌曲地址");
}

bool SongStore::Insert(const SongItem& item) {
    return db_.Execute(kInsert, {item.title, item.lyrics, item.address, item.length, item.album});
}

std::vector<SongRow> SongStore::LoadAll() {
    std::vector<SongRow> rows;
    for (store::RecordSet rs = db_.Query(kSelectAll); !rs.AtEnd(); rs.Next())
        rows.push_back({rs.Field(2), rs.Field(3), rs.Field(4)});
    return rows;
}

std::string SongStore::FindRowAddress(const std::string& address) {
    store::RecordSet rs = db_.Query(kSelectByAddress, {address});
    return rs.Field(4);
}

bool SongStore::InsertTitleLyricsAddress(const std::string& title, const std::string& lyrics,
                                         const std::string& address) {
    return db_.Execute(kInsertDropped, {title, lyrics, address});
}

bool SongStore::DeleteAddress(const std::string& address) { return db_.Execute(kDeleteAddress, {address}); }

bool SongStore::DeleteAll() { return db_.Execute(kDeleteAll); }

}  // namespace quavio::playlist
