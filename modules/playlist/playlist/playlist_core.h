// The playlist's behaviour over its list, its table and the outside: loading,
// inserting, the row choice and the row-play step, the menu steps, dropped
// files and the two dialogs. Platform-free.
#pragma once
#include <string>
#include <vector>

#include "modules/playlist/playlist/list_control.h"
#include "modules/playlist/playlist/outside.h"
#include "modules/playlist/playlist/song_store.h"

namespace quavio::playlist {

// Texts the user sees.
extern const char kOpenFailedText[];   // "数据库打开失败"
extern const char kDeleteFailedText[]; // "删除失败"
extern const char kAddFailedText[];    // a batch of songs could not be stored
extern const char kAskDeleteText[];    // "文件不存在,是否要删除这首歌曲"
extern const char kAddFilesTitle[];
extern const char kAddFilesFilter[];
extern const char kAddFolderTitle[];

// Opens the table's file; on failure tells the user through FatalOpenFailure.
bool OpenSongDatabase(store::Database& db, const std::string& path, const std::string& password,
                      Outside& outside);

// Which menu items are enabled.
struct MenuState {
    bool play, open_location, delete_song, delete_file, delete_all, delete_online, add_files, add_folder;
};

class Playlist {
public:
    Playlist(SongStore& store, ListControl& list, Outside& outside)
        : store_(store), list_(list), outside_(outside) {}

    void Load();
    // 播放列表_插入表项: row number or row count.
    int Insert(const SongItem& item, int flag);
    // 播放列表_表项被双击: the row played, 0 when the list is empty.
    int Choose(int row, int mode);
    // The row-play step; returns the row played.
    int PlayRow(int row);
    // The listed row of the song the row-play step last played; 0 when none
    // or when that song's row has left the list.
    int PlayedRow() const;

    MenuState Menu() const;
    void PlayCurrent();
    void OpenLocation();
    void DeleteCurrent();
    void DeleteCurrentFile();
    void DeleteAll();
    void DeleteOnline();
    void AddFilesFromDialog();
    void AddFolderFromDialog();
    void AddFiles(const std::vector<std::string>& paths);
    void Drop(const std::string& text);

    ListControl& list() { return list_; }

private:
    int FindRow(const std::string& address) const;
    // False (and the user told) when the batch's transaction did not begin.
    bool BatchBegun(store::Transaction& batch);
    // Commits a batch of inserts and lists its rows; on failure lists none
    // and tells the user.
    bool ListCommitted(store::Transaction& batch, const std::vector<SongRow>& rows);

    SongStore& store_;
    ListControl& list_;
    Outside& outside_;
    std::string played_address_;  // rows move as others are removed; the address stays
};

}  // namespace quavio::playlist
