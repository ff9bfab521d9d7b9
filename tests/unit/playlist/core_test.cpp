#include "modules/playlist/playlist/playlist_core.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/config_keys.h"
#include "tests/unit/playlist/fixture.h"

namespace quavio::playlist {
namespace {

using testing::FreshDatabase;
using testing::RecordingOutside;

// A playlist over a fresh copy of the shipped database.
class PlaylistTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the copy after the running test keeps tests from working on each other's file.
        path_ = FreshDatabase(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_FALSE(path_.empty());
        Reopen();
    }

    // Closes and opens the file again with an empty list, as at the next start.
    void Reopen() {
        // The playlist refers to the store and the list, and the store to the database, so they
        // are taken down in that order before the file is closed. out_ stays, so its records run
        // on across a reopen.
        playlist_.reset();
        store_.reset();
        list_ = std::make_unique<RowList>();
        db_.Close();
        ASSERT_TRUE(OpenSongDatabase(db_, path_, cfg::kDbPasswordDefault, out_));
        store_ = std::make_unique<SongStore>(db_);
        playlist_ = std::make_unique<Playlist>(*store_, *list_, out_);
        playlist_->Load();
    }

    // Returns what Insert returns, a row number counted from 1 or 0 on failure; flag 1 also plays
    // the song.
    int Add(const std::string& title, const std::string& address, int flag = 0) {
        return playlist_->Insert({title, title + ".lrc", address, "03:00", "专辑"}, flag);
    }

    // Reads the table itself, while ListedAddresses reads the visible rows. Comparing the two
    // shows whether an action kept them in step.
    std::vector<std::string> StoredAddresses() {
        std::vector<std::string> out;
        for (const SongRow& r : store_->LoadAll()) out.push_back(r.address);
        return out;
    }

    std::vector<std::string> ListedAddresses() {
        std::vector<std::string> out;
        for (const SongRow& r : list_->rows()) out.push_back(r.address);
        return out;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // playlist goes before the store, list and database it uses.
    std::string path_;
    store::Database db_;
    RecordingOutside out_;
    std::unique_ptr<RowList> list_;
    std::unique_ptr<SongStore> store_;
    std::unique_ptr<Playlist> playlist_;
};

TEST_F(PlaylistTest, RowChoiceTable) {
    EXPECT_EQ(playlist_->Choose(1, 5), 0);  // empty list
    EXPECT_TRUE(out_.plays.empty());
    for (int i = 1; i <= 4; ++i) Add("歌" + std::to_string(i), "C:\\m\\" + std::to_string(i) + ".mp3");
    // Four rows exist. Any row outside 1 to 4 falls back to row 1, and modes 2 to 5 play the row
    // that was asked for.
    struct Case {
        int row, mode, played;
    } cases[] = {
        {0, 5, 1}, {-3, 2, 1}, {5, 3, 1}, {2, 4, 2}, {4, 5, 4}, {3, 2, 3}, {100, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.mode));
        out_.plays.clear();
        EXPECT_EQ(playlist_->Choose(c.row, c.mode), c.played);
        ASSERT_EQ(out_.plays.size(), 1u);
        EXPECT_EQ(out_.plays[0].title, "歌" + std::to_string(c.played));
        EXPECT_EQ(out_.plays[0].address, "C:\\m\\" + std::to_string(c.played) + ".mp3");
        EXPECT_EQ(out_.plays[0].lyrics, "歌" + std::to_string(c.played) + ".lrc");
        // Playing also selects the row and scrolls to it.
        EXPECT_EQ(list_->Current(), c.played);
        EXPECT_EQ(list_->scrolled_to(), c.played);
    }
    // Mode 1 draws from the time-stamp counter.
    out_.tick = 2;  // (2 * 23 + 7) % 4 + 1 = 2
    // Row 4 is asked for but 2 is played: in mode 1 the tick decides, even when the given row is
    // valid.
    EXPECT_EQ(playlist_->Choose(4, 1), 2);
    EXPECT_GT(out_.host_refreshes, 0);
}

TEST_F(PlaylistTest, PlayedRowFollowsTheSongAcrossRemovals) {
    EXPECT_EQ(playlist_->PlayedRow(), 0);
    for (int i = 1; i <= 4; ++i) Add("歌" + std::to_string(i), "C:\\m\\" + std::to_string(i) + ".mp3");
    EXPECT_EQ(playlist_->PlayedRow(), 0) << "inserting without the play flag plays nothing";
    // A search result played: inserted with the play flag.
    EXPECT_EQ(Add("结果", "5D2E7F90", 1), 5);
    EXPECT_EQ(playlist_->PlayedRow(), 5);
    // Selecting another row does not change what played.
    list_->SetCurrent(2);
    EXPECT_EQ(playlist_->PlayedRow(), 5);
    // The current row is 2 and the played song is in row 5, so the removal shifts that song to row
    // 4.
    playlist_->DeleteCurrent();  // row 2 goes: the song moves up
    EXPECT_EQ(playlist_->PlayedRow(), 4);
    EXPECT_EQ(playlist_->Choose(1, 5), 1);
    EXPECT_EQ(playlist_->PlayedRow(), 1);
    // Choose made row 1 current, so this removes the played song itself and no played row is left.
    playlist_->DeleteCurrent();
    EXPECT_EQ(playlist_->PlayedRow(), 0) << "its row left the list";
}

TEST_F(PlaylistTest, RandomModeOnOneRowPlaysRowOne) {
    Add("one", "hash1");
    // With one row the remainder is always 0, so each tick must lead to row 1, including the
    // largest, where the multiplication wraps round.
    for (uint32_t t : {0u, 1u, 7u, 0xFFFFFFFFu}) {
        out_.tick = t;
        EXPECT_EQ(playlist_->Choose(9, 1), 1);
    }
}

TEST_F(PlaylistTest, InsertAppendsStoresAndReturnsTheRow) {
    EXPECT_EQ(Add("a", "C:\\a.mp3"), 1);
    EXPECT_EQ(Add("b", "C:\\b.mp3"), 2);
    EXPECT_TRUE(out_.plays.empty());
    // Equal titles, different addresses: different songs.
    EXPECT_EQ(Add("a", "C:\\a2.mp3"), 3);
    // Stored: nothing added, no second record.
    EXPECT_EQ(Add("a again", "C:\\a.mp3"), 3);
    EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"C:\\a.mp3", "C:\\b.mp3", "C:\\a2.mp3"}));
    // Stored and flag 1: the existing row plays and its number comes back.
    EXPECT_EQ(Add("b", "C:\\b.mp3", 1), 2);
    ASSERT_EQ(out_.plays.size(), 1u);
    EXPECT_EQ(out_.plays[0].address, "C:\\b.mp3");
    // New and flag 1: appended and played.
    EXPECT_EQ(Add("d", "hashD", 1), 4);
    EXPECT_EQ(out_.plays.back().address, "hashD");
    EXPECT_EQ(list_->Current(), 4);
}

TEST_F(PlaylistTest, StoredSongWithoutAListRowIsListedAgainAndPlayed) {
    Add("a", "C:\\a.mp3");
    Add("b", "C:\\b.mp3");
    out_.existing["C:\\b.mp3"] = true;
    list_->SetCurrent(2);
    playlist_->DeleteCurrentFile();  // row gone, record kept
    ASSERT_EQ(list_->Count(), 1);
    // The known address gets a new row at the end, and the count below shows that it gets no
    // second record.
    EXPECT_EQ(Add("b", "C:\\b.mp3", 1), 2);
    EXPECT_EQ(out_.plays.back().address, "C:\\b.mp3");
    EXPECT_EQ(StoredAddresses().size(), 2u);
    // Without the play flag nothing changes.
    list_->SetCurrent(2);
    out_.existing["C:\\b.mp3"] = true;
    playlist_->DeleteCurrentFile();
    // Again the length of the list comes back, now 1, and the song stays unlisted.
    EXPECT_EQ(Add("b", "C:\\b.mp3", 0), 1);
    EXPECT_EQ(list_->Count(), 1);
}

TEST_F(PlaylistTest, AFailedInsertShowsNoRow) {
    // The trigger makes each INSERT fail inside the database, so the row may appear only after the
    // record has been stored.
    ASSERT_TRUE(db_.Execute("CREATE TRIGGER no_insert BEFORE INSERT ON 歌曲列表 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    EXPECT_EQ(Add("a", "C:\\a.mp3", 0), 0);
    EXPECT_EQ(list_->Count(), 0);
    EXPECT_EQ(Add("a", "C:\\a.mp3", 1), 0);
    EXPECT_TRUE(out_.plays.empty());
}

TEST_F(PlaylistTest, QuotesChineseAndTrailBytesSurviveTheNextStart) {
    // The fields are title, lyrics, address, duration and album. The quotes would break SQL put
    // together as text, and 淺 ends in the byte 0x5C, the code of the backslash.
    const std::vector<SongItem> items = {
        {"It's", "C:\\l\\It's.lrc", "C:\\m\\It's.mp3", "0", "Rock 'n' Roll"},
        {"七里香", "", "5D2E7F90A1B3C4D5", "04:59", "七里香"},
        {"淺沒", "D:\\淺\\沒.lrc", "D:\\淺\\沒.mp3", "1", "淺]"},
    };
    for (const SongItem& it : items) playlist_->Insert(it, 0);
    Reopen();
    ASSERT_EQ(list_->Count(), 3);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(list_->Row(int(i) + 1).title, items[i].title);
        EXPECT_EQ(list_->Row(int(i) + 1).lyrics, items[i].lyrics);
        EXPECT_EQ(list_->Row(int(i) + 1).address, items[i].address);
    }
    // Duration and album are read straight from the table; fields count from 1.
    store::RecordSet rs = db_.Query("SELECT 时长, 专辑 FROM 歌曲列表 WHERE 歌曲地址 = ?", {"C:\\m\\It's.mp3"});
    EXPECT_EQ(rs.Field(1), "0");
    EXPECT_EQ(rs.Field(2), "Rock 'n' Roll");
    // Stored songs stay stored after the restart.
    EXPECT_EQ(playlist_->Insert(items[2], 1), 3);
    EXPECT_EQ(list_->Count(), 3);
}

TEST_F(PlaylistTest, OpeningAMissingFileOrWithTheWrongPasswordIsFatal) {
    store::Database db;
    // A leftover file would be opened with some other result, so it is removed first. Opening must
    // not create it either.
    remove("pl_absent.mdb");
    EXPECT_FALSE(OpenSongDatabase(db, "pl_absent.mdb", cfg::kDbPasswordDefault, out_));
    // The right file with a wrong password ends like a missing one: the same fatal text and a
    // closed database.
    EXPECT_FALSE(OpenSongDatabase(db, path_, "wrong", out_));
    EXPECT_EQ(out_.fatal, (std::vector<std::string>{"数据库打开失败", "数据库打开失败"}));
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(PlaylistTest, MenuEnablementFollowsTheCurrentRow) {
    MenuState none = playlist_->Menu();
    // Actions that need a song are off while no row is current. Deleting the file and deleting
    // online songs stay on.
    EXPECT_FALSE(none.play || none.open_location || none.delete_song || none.delete_all);
    EXPECT_TRUE(none.delete_file && none.delete_online && none.add_files && none.add_folder);
    Add("a", "C:\\a.mp3");
    list_->SetCurrent(1);
    MenuState some = playlist_->Menu();
    EXPECT_TRUE(some.play && some.open_location && some.delete_song && some.delete_all && some.delete_file &&
                some.delete_online && some.add_files && some.add_folder);
    playlist_->PlayCurrent();
    EXPECT_EQ(out_.plays.size(), 1u);
}

TEST_F(PlaylistTest, OpenLocationByKindOfAddress) {
    Add("local", "C:\\m\\a.mp3");
    Add("gone", "C:\\m\\gone.mp3");
    Add("web", "http://example.test/a.mp3");
    Add("odd", "httpx://evil");
    Add("hash", "5D2E7F90A1B3C4D5");
    out_.existing["C:\\m\\a.mp3"] = true;
    // Row 1 is an existing file and is shown in its folder, row 3 is opened as a link. The missing
    // file in row 2 and the scheme httpx in row 4 do nothing, and none of the four asks a
    // question.
    for (int r = 1; r <= 4; ++r) {
        list_->SetCurrent(r);
        playlist_->OpenLocation();
    }
    EXPECT_EQ(out_.shown_in_folder, (std::vector<std::string>{"C:\\m\\a.mp3"}));
    EXPECT_EQ(out_.opened, (std::vector<std::string>{"http://example.test/a.mp3"}));
    EXPECT_TRUE(out_.asked.empty());
    // A hash asks; No keeps the song, Yes deletes it.
    list_->SetCurrent(5);
    playlist_->OpenLocation();
    EXPECT_EQ(out_.asked, (std::vector<std::string>{"文件不存在,是否要删除这首歌曲"}));
    EXPECT_EQ(list_->Count(), 5);
    out_.answer_yes = true;
    playlist_->OpenLocation();
    EXPECT_EQ(list_->Count(), 4);
    EXPECT_EQ(StoredAddresses().size(), 4u);
}

TEST_F(PlaylistTest, DeleteSongRemovesEveryRecordOfTheAddressAndOneRow) {
    out_.data_folder = "C:\\Q";
    playlist_->Drop("C:\\m\\a.mp3");
    playlist_->Drop("C:\\m\\a.mp3");  // no duplicate check on drops
    Add("b", "C:\\m\\b.mp3");
    ASSERT_EQ(list_->Count(), 3);
    list_->SetCurrent(2);
    playlist_->DeleteCurrent();
    // The records are deleted by address, so both are gone, but only the current row leaves the
    // list. The twin in row 1 stays visible until the next load.
    EXPECT_EQ(ListedAddresses(), (std::vector<std::string>{"C:\\m\\a.mp3", "C:\\m\\b.mp3"}));
    EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"C:\\m\\b.mp3"}));
    EXPECT_TRUE(out_.errors.empty());
}

TEST_F(PlaylistTest, AFailedDeleteSaysSoAndChangesNothing) {
    Add("a", "C:\\m\\a.mp3");
    ASSERT_TRUE(db_.Execute("CREATE TRIGGER no_delete BEFORE DELETE ON 歌曲列表 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    list_->SetCurrent(1);
    playlist_->DeleteCurrent();
    EXPECT_EQ(out_.errors, (std::vector<std::string>{"删除失败"}));
    // The record is deleted first and the row follows only on success, so a refused delete leaves
    // both.
    EXPECT_EQ(list_->Count(), 1);
    EXPECT_EQ(StoredAddresses().size(), 1u);
}

TEST_F(PlaylistTest, DeleteFileDeletesOnlyAnAcceptedLocalFileAndTheSongComesBack) {
    const char* addresses[] = {"C:\\m\\a.mp3", "C:\\m\\notes.txt", "http://x/a.mp3", "\\\\srv\\s\\a.mp3",
                               "C:\\m\\missing.mp3"};
    for (const char* a : addresses) {
        Add(a, a);
        out_.existing[a] = true;
    }
    // The last address is an acceptable local song whose file is gone: it passes the check on the
    // address, but the deletion fails.
    out_.existing.erase("C:\\m\\missing.mp3");
    // Goes from the last row upwards, as removing a row renumbers those below it.
    for (int r = 5; r >= 1; --r) {
        list_->SetCurrent(r);
        playlist_->DeleteCurrentFile();
    }
    // Only the accepted local files reach the file system; only a deleted one loses its row.
    EXPECT_EQ(out_.deleted, (std::vector<std::string>{"C:\\m\\missing.mp3", "C:\\m\\a.mp3"}));
    EXPECT_EQ(ListedAddresses(),
              (std::vector<std::string>{"C:\\m\\notes.txt", "http://x/a.mp3", "\\\\srv\\s\\a.mp3",
                                        "C:\\m\\missing.mp3"}));
    Reopen();
    // All five return because deleting a file never touched the records.
    EXPECT_EQ(list_->Count(), 5);
    // No current row: nothing.
    playlist_->DeleteCurrentFile();
    EXPECT_EQ(out_.deleted.size(), 2u);
}

TEST_F(PlaylistTest, DeleteAllAndDeleteOnline) {
    // Local means a drive letter, a colon and a backslash. The hash, the http link, the network
    // path and c:/ with its forward slash all count as online and are removed.
    const char* addresses[] = {"C:\\m\\a.mp3", "5D2E7F90", "http://x/b.mp3", "D:\\c.flac",
                               "\\\\srv\\d.mp3", "c:/e.mp3", "E:\\淺.mp3"};
    for (const char* a : addresses) Add(a, a);
    playlist_->DeleteOnline();
    const std::vector<std::string> local = {"C:\\m\\a.mp3", "D:\\c.flac", "E:\\淺.mp3"};
    EXPECT_EQ(ListedAddresses(), local);
    EXPECT_EQ(StoredAddresses(), local);
    // Redrawing has to be on again after the batch, or the list would stop showing changes.
    EXPECT_TRUE(list_->redraw_on());
    // The reload confirms that the deletion reached the file and not just the rows.
    Reopen();
    EXPECT_EQ(ListedAddresses(), local);
    playlist_->DeleteAll();
    EXPECT_EQ(list_->Count(), 0);
    Reopen();
    EXPECT_EQ(list_->Count(), 0);
}

TEST_F(PlaylistTest, AddFilesDialog) {
    out_.data_folder = "C:\\Quavio";
    playlist_->AddFilesFromDialog();  // cancelled
    // The record joins title, filter name, patterns and start folder with bars. Here the dialog
    // returned nothing, so no row was added.
    EXPECT_EQ(out_.dialogs, (std::vector<std::string>{"请选择添加的文件|音乐文件|*.mp3;*.m4a;*.wav|C:\\Quavio"}));
    EXPECT_EQ(list_->Count(), 0);

    Add("old", "C:\\m\\old.mp3");
    Add("other", "C:\\m\\other.mp3");
    // Paths are separated by CR LF. Upper-case .WAV is accepted and .flac too, although the filter
    // does not offer it; .txt and .ape are dropped, and the stored old.mp3 is selected instead of
    // added again.
    out_.files_answer = "C:\\m\\a.WAV\r\nC:\\m\\b.txt\r\nC:\\m\\old.mp3\r\nC:\\淺\\沒.flac\r\nC:\\m\\c.ape";
    playlist_->AddFilesFromDialog();
    EXPECT_EQ(ListedAddresses(), (std::vector<std::string>{"C:\\m\\old.mp3", "C:\\m\\other.mp3", "C:\\m\\a.WAV",
                                                           "C:\\淺\\沒.flac"}));
    EXPECT_EQ(list_->Current(), 1);  // the stored song's row
    EXPECT_EQ(list_->Row(3).title, "a");
    // Files picked in the dialog expect their lyrics beside the song, under the same name with
    // .lrc.
    EXPECT_EQ(list_->Row(3).lyrics, "C:\\m\\a.lrc");
    EXPECT_EQ(list_->Row(4).lyrics, "C:\\淺\\沒.lrc");
    // The lyrics beside the song outlive a restart.
    Reopen();
    EXPECT_EQ(list_->Row(3).address, "C:\\m\\a.WAV");
    EXPECT_EQ(list_->Row(3).lyrics, "C:\\m\\a.lrc");
    EXPECT_EQ(list_->Row(4).lyrics, "C:\\淺\\沒.lrc");
}

TEST_F(PlaylistTest, AddFolderDialog) {
    out_.data_folder = "C:\\Quavio";
    playlist_->AddFolderFromDialog();  // cancelled
    EXPECT_TRUE(out_.listed_folders.empty());
    out_.folder_answer = "C:\\音乐";
    // A.MP3 and d.FLAC are left out as well as .ape and .txt: in a folder, extensions are compared
    // with their case, unlike in the file dialog.
    out_.folder_files = {"A.MP3", "b.mp3", "c.flac", "d.FLAC", "e.wav", "f.m4a", "g.ape", "h.txt"};
    playlist_->AddFolderFromDialog();
    EXPECT_EQ(out_.listed_folders, (std::vector<std::string>{"C:\\音乐\\"}));
    EXPECT_EQ(ListedAddresses(), (std::vector<std::string>{"C:\\音乐\\b.mp3", "C:\\音乐\\c.flac",
                                                           "C:\\音乐\\e.wav", "C:\\音乐\\f.m4a"}));
    EXPECT_EQ(out_.dialogs.back(), "请选择音乐存放位置|C:\\Quavio");
    // A folder given with its backslash, and one ending in a trail byte 0x5C.
    out_.folder_files = {"x.mp3"};
    // This folder already ends in a backslash and must not get a second one.
    out_.folder_answer = "D:\\";
    playlist_->AddFolderFromDialog();
    // The last byte here is also 0x5C, but it is half of a character, so a backslash must still be
    // added.
    out_.folder_answer = "D:\\淺";
    playlist_->AddFolderFromDialog();
    EXPECT_EQ(out_.listed_folders.back(), "D:\\淺\\");
    EXPECT_EQ(list_->Row(5).address, "D:\\x.mp3");
    EXPECT_EQ(list_->Row(6).address, "D:\\淺\\x.mp3");
}

TEST_F(PlaylistTest, DroppedFiles) {
    out_.data_folder = "C:\\Quavio";
    playlist_->Drop("C:\\m\\Song.MP3");
    ASSERT_EQ(list_->Count(), 1);
    EXPECT_EQ(list_->Row(1).title, "Song");
    // A dropped song looks for its lyrics in the lrc folder under the data folder, not beside the
    // file as in the dialog.
    EXPECT_EQ(list_->Row(1).lyrics, "C:\\Quavio\\lrc\\Song.lrc");
    // Drops take .ape but refuse .wav, the reverse of the file dialog.
    playlist_->Drop("C:\\m\\a.wav");
    EXPECT_EQ(list_->Count(), 1);
    playlist_->Drop("C:\\m\\a.ape\r\nC:\\m\\b.txt\r\nC:\\m\\c.Flac\r\nC:\\m\\Song.MP3");
    EXPECT_EQ(ListedAddresses(), (std::vector<std::string>{"C:\\m\\Song.MP3", "C:\\m\\a.ape", "C:\\m\\c.Flac",
                                                           "C:\\m\\Song.MP3"}));
    Reopen();
    EXPECT_EQ(list_->Count(), 4);
    EXPECT_EQ(list_->Row(2).lyrics, "C:\\Quavio\\lrc\\a.lrc");
    // The same .wav through the file dialog is taken.
    out_.files_answer = "C:\\m\\a.wav";
    playlist_->AddFilesFromDialog();
    EXPECT_EQ(list_->Count(), 5);
}

// Writes whose commit another connection's lock makes fail (the batches and
// 删除全部): the list and the table stay as they were, the user is told, and
// the session's next write is stored (no transaction was left open).
TEST_F(PlaylistTest, ABatchThatCannotCommitListsNothingAndSaysSo) {
    // act is the batch to try while the lock is held. listed holds the rows expected both on
    // screen and in the table afterwards, and error the single message shown.
    struct Case {
        const char* name;
        std::function<void(Playlist&, RecordingOutside&)> act;
        std::vector<std::string> listed;  // after the failed batch
        const char* error;
    } cases[] = {
        {"files",
         [](Playlist& p, RecordingOutside&) { p.AddFiles({"C:\\m\\a.mp3", "C:\\m\\b.wav"}); },
         {"C:\\m\\kept.mp3", "http://x/online.mp3"}, kAddFailedText},
        {"dialog",
         [](Playlist& p, RecordingOutside& o) {
             o.files_answer = "C:\\m\\a.mp3\r\nC:\\m\\kept.mp3";
             p.AddFilesFromDialog();
         },
         {"C:\\m\\kept.mp3", "http://x/online.mp3"}, kAddFailedText},
        {"drop", [](Playlist& p, RecordingOutside&) { p.Drop("C:\\m\\a.mp3\r\nC:\\m\\c.flac"); },
         {"C:\\m\\kept.mp3", "http://x/online.mp3"}, kAddFailedText},
        {"online", [](Playlist& p, RecordingOutside&) { p.DeleteOnline(); },
         {"C:\\m\\kept.mp3", "http://x/online.mp3"}, kDeleteFailedText},
        {"all", [](Playlist& p, RecordingOutside&) { p.DeleteAll(); },
         {"C:\\m\\kept.mp3", "http://x/online.mp3"}, kDeleteFailedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own database, so nothing left by one batch can affect the next.
        path_ = FreshDatabase(std::string("busy_") + c.name);
        ASSERT_FALSE(path_.empty());
        Reopen();
        Add("kept", "C:\\m\\kept.mp3");
        Add("online", "http://x/online.mp3");
        // A timeout of 0 makes the blocked write fail at once instead of waiting for the reader.
        db_.SetBusyTimeout(0);
        out_.errors.clear();

        testing::ReaderLock reader(path_);
        ASSERT_TRUE(reader.held());
        c.act(*playlist_, out_);
        EXPECT_EQ(ListedAddresses(), c.listed);
        EXPECT_EQ(out_.errors, std::vector<std::string>{c.error});
        // The lock is dropped here so that the write below can be committed.
        reader.Release();
        EXPECT_EQ(StoredAddresses(), c.listed);

        // If the failed batch had left its transaction open, this song would be lost when Reopen
        // closes the file.
        Add("later", "C:\\m\\later.mp3");
        Reopen();
        std::vector<std::string> after = c.listed;
        after.push_back("C:\\m\\later.mp3");
        EXPECT_EQ(ListedAddresses(), after);
    }
}

TEST_F(PlaylistTest, ABatchThatCannotBeginStoresNothing) {
    Add("kept", "C:\\m\\kept.mp3");
    db_.SetBusyTimeout(0);
    store::Database writer;
    ASSERT_EQ(writer.Open(path_, cfg::kDbPasswordDefault), store::OpenResult::kOk);
    // Here the second connection holds the write lock, so the batch already fails when it begins,
    // not at its commit.
    ASSERT_TRUE(writer.Begin());  // holds the write lock
    playlist_->Drop("C:\\m\\a.mp3");
    playlist_->AddFiles({"C:\\m\\b.mp3"});
    // Ends the other connection's transaction before the table is read; it had written nothing
    // itself.
    writer.Rollback();
    EXPECT_EQ(ListedAddresses(), std::vector<std::string>{"C:\\m\\kept.mp3"});
    EXPECT_EQ(StoredAddresses(), std::vector<std::string>{"C:\\m\\kept.mp3"});
    // Two batches, two messages: one for the drop and one for the added files.
    EXPECT_EQ(out_.errors, (std::vector<std::string>{kAddFailedText, kAddFailedText}));
}

}  // namespace
}  // namespace quavio::playlist
