/*
 * Carries out the playlist's commands by keeping the visible list and the song table in step and
 * sending playback, dialogs and messages through Outside. Adding songs and deleting records change
 * the table first, and the list follows only when that succeeded. Batches run inside one
 * transaction, with their new rows collected aside until the commit. Playing goes through PlayRow,
 * which remembers the address so that the played row can be found again after rows have shifted.
 */
#include "modules/playlist/playlist/playlist_core.h"

#include "common/gbk_scan.h"
#include "modules/contract/contract.h"
#include "modules/playlist/playlist/path_rules.h"

namespace quavio::playlist {

const char kOpenFailedText[] = "数据库打开失败";
const char kDeleteFailedText[] = "删除失败";
const char kAddFailedText[] = "添加失败,歌曲未能保存到播放列表";
const char kAskDeleteText[] = "文件不存在,是否要删除这首歌曲";
const char kAddFilesTitle[] = "请选择添加的文件";
const char kAddFilesFilter[] = "音乐文件|*.mp3;*.m4a;*.wav";
const char kAddFolderTitle[] = "请选择音乐存放位置";

// The false result matters when FatalOpenFailure returns, as a recording implementation may; the
// caller must then not use the database.
bool OpenSongDatabase(store::Database& db, const std::string& path, const std::string& password,
                      Outside& outside) {
    if (db.Open(path, password) == store::OpenResult::kOk) return true;
    outside.FatalOpenFailure(kOpenFailedText);
    return false;
}

// Appends to whatever is already listed, so it belongs on an empty list. Redraw is suspended so
// that the rows appear at once.
void Playlist::Load() {
    list_.SetRedraw(false);
    for (const SongRow& row : store_.LoadAll()) list_.Append(row);
    list_.SetRedraw(true);
    list_.Redraw();
}

// Compares addresses byte for byte and returns the first match, or 0 when none is listed.
int Playlist::FindRow(const std::string& address) const {
    for (int r = 1; r <= list_.Count(); ++r)
        if (list_.Row(r).address == address) return r;
    return 0;
}

// Returns the played row when the flag is 1 and a row was found, otherwise the row count. With
// three rows and an address stored at row 2, flag 1 plays and returns 2, while flag 0 returns 3.
int Playlist::Insert(const SongItem& item, int flag) {
    bool stored = !store_.FindAddress(item.address).empty();
    // The row is shown only once the table holds it.
    if (!stored && store_.Insert(item)) {
        list_.Append({item.title, item.lyrics, item.address});
        list_.Redraw();
    }
    if (flag == 1) {
        int row = FindRow(item.address);
        if (row == 0 && stored) {
            // Stored but no longer listed: list it again without a second record.
            row = list_.Append({item.title, item.lyrics, item.address});
            list_.Redraw();
        }
        if (row > 0) return Choose(row, kModeSequential);
    }
    return list_.Count();
}

// Random mode ignores the requested row. Otherwise a number below 1 becomes 1, and PlayRow sends
// one past the end back to 1, so with five rows a request for 6 plays the first.
int Playlist::Choose(int row, int mode) {
    int count = list_.Count();
    if (count < 1) return 0;
    if (mode == kModeRandom) row = RandomRow(outside_.Tick(), count);
    else if (row < 1) row = 1;
    return PlayRow(row);
}

int Playlist::PlayRow(int row) {
    int count = list_.Count();
    if (count < 1) return 0;
    if (row > count || row < 1) row = 1;
    SongRow r = list_.Row(row);
    outside_.Play(r.title, r.address, r.lyrics);
    // The address is kept instead of the row number because deletions renumber the list: after row
    // 5 was played and row 2 deleted, PlayedRow gives 4, and 0 once the song itself is gone.
    played_address_ = r.address;
    list_.SetCurrent(row);
    list_.ScrollTo(row);
    outside_.RefreshHost();
    return row;
}

int Playlist::PlayedRow() const { return played_address_.empty() ? 0 : FindRow(played_address_); }

MenuState Playlist::Menu() const {
    bool has = list_.Current() >= 1;
    // The values go by position, so their order must match MenuState. Four depend on a current row
    // and four are always on.
    return {has, has, has, true, has, true, true, true};
}

void Playlist::PlayCurrent() {
    if (list_.Current() >= 1) PlayRow(list_.Current());
}

void Playlist::OpenLocation() {
    int cur = list_.Current();
    if (cur < 1) return;
    std::string address = list_.Row(cur).address;
    if (IsDrivePath(address)) {
        if (outside_.FileExists(address)) outside_.ShowInFolder(address);
    } else if (IsHttpAddress(address)) {
        // Only real web addresses reach the shell.
        if (IsWebAddress(address)) outside_.OpenAddress(address);
    } else if (outside_.AskYesNo(kAskDeleteText)) {
        DeleteCurrent();
    }
}

void Playlist::DeleteCurrent() {
    int cur = list_.Current();
    if (cur < 1) return;
    // The table deletes by address and the list by row number, so the address must be read before
    // the row goes.
    if (!store_.DeleteAddress(list_.Row(cur).address)) {
        outside_.ShowError(kDeleteFailedText);
        return;
    }
    list_.Remove(cur);
    list_.Redraw();
}

void Playlist::DeleteCurrentFile() {
    int cur = list_.Current();
    if (cur < 1) return;
    std::string address = list_.Row(cur).address;
    // Only a local audio file of ours is ever deleted.
    if (!DeletableSongFile(address) || !outside_.RemoveFile(address)) return;
    list_.Remove(cur);
    list_.Redraw();
}

void Playlist::DeleteAll() {
    // Rows the table still holds stay listed.
    if (!store_.DeleteAll()) {
        outside_.ShowError(kDeleteFailedText);
        return;
    }
    list_.Clear();
    list_.Redraw();
}

// Whatever is not a drive path counts as online, including a network share path. The loop stops at
// the first failed delete, and the list is left alone until the commit.
void Playlist::DeleteOnline() {
    std::vector<int> marked;
    int count = list_.Count();
    store::Transaction batch(store_.db());
    bool stored = batch.active();
    for (int r = 1; r <= count && stored; ++r) {
        std::string address = list_.Row(r).address;
        if (IsDrivePath(address)) continue;
        // These numbers stay valid because no row is removed during the loop; RemoveRows expects
        // them as they stood before the removal.
        marked.push_back(r);
        stored = store_.DeleteAddress(address);
    }
    // Rows leave the list only when the table lost them too.
    if (!(stored && batch.Commit())) {
        outside_.ShowError(kDeleteFailedText);
        return;
    }
    list_.SetRedraw(false);
    list_.RemoveRows(marked);
    list_.SetRedraw(true);
    list_.Redraw();
}

void Playlist::AddFilesFromDialog() {
    std::string chosen = outside_.ChooseFiles(kAddFilesTitle, kAddFilesFilter, outside_.DataFolder());
    if (chosen.empty()) return;
    AddFiles(SplitLines(chosen));
}

void Playlist::AddFolderFromDialog() {
    std::string folder = outside_.ChooseFolder(kAddFolderTitle, outside_.DataFolder());
    if (folder.empty()) return;
    // A trail byte 0x5C at the end is not a backslash.
    size_t last = LastByteOutsideDbcs(folder, '\\');
    if (last == std::string::npos || last + 1 != folder.size()) folder += '\\';
    std::vector<std::string> paths;
    // AddFiles applies AddStepTakes afterwards, so a name must pass both rules: A.MP3 already
    // fails the case-sensitive one here, and "songflac" without a dot fails there.
    for (const std::string& name : outside_.ListFolder(folder))
        if (FolderImportTakes(name)) paths.push_back(folder + name);
    AddFiles(paths);
}

bool Playlist::BatchBegun(store::Transaction& batch) {
    // Without the transaction each insert would commit alone, behind the
    // user's back of a batch that is then reported as failed.
    if (!batch.active()) outside_.ShowError(kAddFailedText);
    return batch.active();
}

// Appends the rows only after the commit. A failed commit with no new rows returns false without a
// message, and an empty batch that commits returns true.
bool Playlist::ListCommitted(store::Transaction& batch, const std::vector<SongRow>& rows) {
    if (!batch.Commit()) {
        // Rolled back: none of the batch is stored, so none of it is listed.
        if (!rows.empty()) outside_.ShowError(kAddFailedText);
        return false;
    }
    for (const SongRow& row : rows) list_.Append(row);
    return true;
}

void Playlist::AddFiles(const std::vector<std::string>& paths) {
    store::Transaction batch(store_.db());
    if (!BatchBegun(batch)) return;
    std::vector<SongRow> added;
    std::string already;  // the last path found stored: it becomes the current row
    for (const std::string& path : paths) {
        // Files of other types are skipped silently, and one failed insert does not stop the rest
        // of the batch.
        if (!AddStepTakes(path)) continue;
        if (!store_.FindRowAddress(path).empty()) {
            already = path;
            continue;
        }
        std::string title = FileTitle(path);
        // The lyrics file beside the song is stored too, so it is still found after a restart.
        std::string lyrics = DirOf(path) + title + ".lrc";
        if (store_.InsertTitleLyricsAddress(title, lyrics, path)) added.push_back({title, lyrics, path});
    }
    // ListCommitted must stay the first operand: it commits and appends the rows, and the row
    // search has to run on the finished list.
    if (ListCommitted(batch, added) && !already.empty()) {
        int row = FindRow(already);
        if (row > 0) {
            list_.ScrollTo(row);
            list_.SetCurrent(row);
        }
    }
    list_.Redraw();
}

// Lyrics paths point into the data folder's lrc directory, not beside the song as in AddFiles, and
// the current row is left as it was.
void Playlist::Drop(const std::string& text) {
    std::string lrc_folder = outside_.DataFolder() + "\\lrc\\";
    store::Transaction batch(store_.db());
    if (!BatchBegun(batch)) return;
    std::vector<SongRow> added;
    for (const std::string& path : SplitLines(text)) {
        if (!DropTakes(path)) continue;
        std::string title = FileTitle(path);
        std::string lyrics = lrc_folder + title + ".lrc";
        if (store_.InsertTitleLyricsAddress(title, lyrics, path)) added.push_back({title, lyrics, path});
    }
    ListCommitted(batch, added);
    list_.Redraw();
}

}  // namespace quavio::playlist
