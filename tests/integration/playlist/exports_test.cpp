// 播放列表.dll through its exports, with the fake Playcore beside it.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "tests/integration/playlist/dll_fixture.h"

namespace quavio::playlist::testing {
namespace {

Binder& B() {
    static Binder b;
    return b;
}

class PlaylistDll : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareFolder(Folder());
        host_ = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 620, nullptr,
                                nullptr, nullptr, nullptr);
        skin_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 620, host_,
                                nullptr, nullptr, nullptr);
        ClearPlays();
    }
    void TearDown() override {
        Close();
        DestroyWindow(host_);
    }

    void Init() {
        window_ = reinterpret_cast<HWND>(
            static_cast<intptr_t>(B().Call(n::kPlaylistDll, n::kListInit, host_, skin_, 1, 60, 280, 530, 0)));
        ASSERT_TRUE(IsWindow(window_));
    }
    void Close() {
        if (IsWindow(window_)) SendMessageA(window_, WM_CLOSE, 0, 0);
        window_ = nullptr;
    }
    int Insert(const std::string& title, const std::string& lyrics, const std::string& address, int flag,
               const std::string& length = "0", const std::string& album = "") {
        return B().Call(n::kPlaylistDll, n::kListInsert, title.c_str(), lyrics.c_str(), address.c_str(),
                        length.c_str(), album.c_str(), flag);
    }
    int Choose(int row, int mode) { return B().Call(n::kPlaylistDll, n::kListPlayRow, row, mode); }
    std::vector<std::string> Plays() {
        return Lines(reinterpret_cast<const char*>(B().Call("Playcore.dll", "伪_取记录")));
    }
    void ClearPlays() { B().Call("Playcore.dll", "伪_清空记录"); }

    // The embedded panel and its list.
    HWND Panel() const { return GetWindow(skin_, GW_CHILD); }
    HWND List() const { return GetWindow(Panel(), GW_CHILD); }

    HWND host_ = nullptr, skin_ = nullptr, window_ = nullptr;
};

// First in the file: nothing is initialised yet.
TEST_F(PlaylistDll, BeforeInitialisationAndTheFolderPart) {
    EXPECT_EQ(Insert("a", "", "C:\\a.mp3", 1), -1);
    EXPECT_EQ(Choose(1, 5), 0);
    B().Call(n::kPlaylistDll, n::kListAlpha, 128);
    EXPECT_TRUE(Plays().empty());
    struct Case {
        const char* path;
        const char* dir;
    } cases[] = {
        {"C:\\a\\b.mp3", "C:\\a\\"}, {"b.mp3", ""}, {"C:\\淺\\沒.mp3", "C:\\淺\\"}, {"D:\\淺", "D:\\"}, {"", ""},
    };
    for (const Case& c : cases) {
        auto dir = reinterpret_cast<const char*>(B().Call(n::kPlaylistDll, n::kListDirOf, c.path));
        EXPECT_EQ(std::string(dir), c.dir) << c.path;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(B().Call(n::kPlaylistDll, n::kListDirOf, static_cast<const char*>(nullptr)))), "");
}

TEST_F(PlaylistDll, RowChoiceTable) {
    Init();
    EXPECT_EQ(Choose(1, 5), 0);
    EXPECT_TRUE(Plays().empty());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Insert("歌" + std::to_string(i), "L" + std::to_string(i), "H" + std::to_string(i), 0), i);
    EXPECT_TRUE(Plays().empty());
    struct Case {
        int row, mode, played;
    } cases[] = {{0, 5, 1}, {-3, 2, 1}, {4, 3, 1}, {2, 5, 2}, {3, 4, 3}};
    for (const Case& c : cases) {
        ClearPlays();
        EXPECT_EQ(Choose(c.row, c.mode), c.played) << c.row << "," << c.mode;
        std::string i = std::to_string(c.played);
        EXPECT_EQ(Plays(), std::vector<std::string>{"歌" + i + "|H" + i + "|L" + i + "|"});
    }
    // Mode 1 draws some row of the list.
    for (int k = 0; k < 20; ++k) {
        int r = Choose(1, 1);
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 3);
    }
}

TEST_F(PlaylistDll, RandomModeOnOneRowPlaysRowOne) {
    Init();
    Insert("one", "", "H1", 0);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Choose(5, 1), 1);
}

TEST_F(PlaylistDll, InsertingStoredAndNewSongs) {
    Init();
    EXPECT_EQ(Insert("a", "La", "C:\\a.mp3", 0), 1);
    EXPECT_EQ(Insert("a", "La", "C:\\a2.mp3", 0), 2);  // same title, another song
    EXPECT_EQ(Insert("a again", "", "C:\\a.mp3", 0), 2);
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(Insert("a again", "", "C:\\a.mp3", 1), 1);
    EXPECT_EQ(Plays(), std::vector<std::string>{"a|C:\\a.mp3|La|"});
    EXPECT_EQ(Insert("new", "Ln", "hashN", 1, "03:10", "专辑"), 3);
    EXPECT_EQ(Plays().back(), "new|hashN|Ln|");
    EXPECT_EQ(StoredRows(Folder()),
              (std::vector<std::string>{"a|La|C:\\a.mp3", "a|La|C:\\a2.mp3", "new|Ln|hashN"}));
    // After the window closed the exports act as before initialisation.
    Close();
    EXPECT_EQ(Insert("x", "", "hashX", 1), -1);
    EXPECT_EQ(Choose(1, 5), 0);
}

TEST_F(PlaylistDll, TextsRoundTripThroughCloseAndReopen) {
    const std::vector<std::vector<std::string>> songs = {
        {"It's mine", "C:\\l\\It's.lrc", "C:\\m\\It's.mp3"},
        {"七里香 - 周杰伦", "http://lrc.example/七里香", "5D2E7F90A1B3C4D5E6F708192A3B4C5D"},
        {"淺沒]", "D:\\淺\\沒.lrc", "D:\\淺\\沒.mp3"},
        {"x'); DELETE FROM 歌曲列表; --", "", "http://x/'y'.mp3"},
    };
    Init();
    for (const auto& s : songs) Insert(s[0], s[1], s[2], 0, "0", s[0]);
    Close();
    Init();
    for (size_t i = 0; i < songs.size(); ++i) {
        ClearPlays();
        EXPECT_EQ(Choose(int(i) + 1, 5), int(i) + 1);
        EXPECT_EQ(Plays(), std::vector<std::string>{songs[i][0] + "|" + songs[i][2] + "|" + songs[i][1] + "|"});
    }
    EXPECT_EQ(Insert(songs[2][0], "", songs[2][2], 0), 4);  // still stored
}

TEST_F(PlaylistDll, ThePanelSitsInTheHostAtTheProgramsRectangle) {
    Init();
    HWND panel = Panel();
    ASSERT_TRUE(IsWindow(panel));
    EXPECT_EQ(GetParent(panel), skin_);
    RECT r;
    GetWindowRect(panel, &r);
    MapWindowPoints(HWND_DESKTOP, skin_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 280);
    EXPECT_EQ(r.bottom - r.top, 530);
    ASSERT_TRUE(IsWindow(List()));
    GetClientRect(List(), &r);
    EXPECT_EQ(r.right, 280);
    EXPECT_EQ(r.bottom, 530);
    // The carrier window stays hidden; closing it takes the panel along.
    EXPECT_FALSE(IsWindowVisible(window_));
    Close();
    EXPECT_FALSE(IsWindow(panel));
}

// The row last played, for Playcore's next and previous: a song played by an
// insert with the play flag counts, a selection does not.
TEST_F(PlaylistDll, PlayedRowIsTheRowLastPlayed) {
    auto played = [] { return B().Call(n::kPlaylistDll, n::kListPlayedRow); };
    EXPECT_EQ(played(), 0) << "before initialisation";
    Init();
    EXPECT_EQ(played(), 0);
    for (const char* a : {"C:\\m\\1.mp3", "C:\\m\\2.mp3", "C:\\m\\3.mp3"}) Insert(a, "", a, 0);
    EXPECT_EQ(played(), 0);
    EXPECT_EQ(Insert("C:\\m\\2.mp3", "", "C:\\m\\2.mp3", 1), 2);  // a result already listed, played
    EXPECT_EQ(played(), 2);
    EXPECT_EQ(Choose(3, 5), 3);
    EXPECT_EQ(played(), 3);
}

TEST_F(PlaylistDll, InitialisingAgainReplacesTheWindowPanelAndDatabase) {
    Init();
    ASSERT_EQ(Insert("甲", "", "C:\\m\\a.mp3", 0), 1);
    HWND first = window_, first_panel = Panel();
    Init();
    // The old window and its panel are gone; one panel, with the stored row.
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(first_panel));
    ASSERT_TRUE(IsWindow(Panel()));
    EXPECT_EQ(GetWindow(Panel(), GW_HWNDNEXT), nullptr);
    EXPECT_EQ(Insert("乙", "", "C:\\m\\b.mp3", 0), 2);
    EXPECT_EQ(StoredRows(Folder()), (std::vector<std::string>{"甲||C:\\m\\a.mp3", "乙||C:\\m\\b.mp3"}));
}

// A home-made HDROP works inside one process, which is where the module is.
HGLOBAL MakeDrop(const std::vector<std::string>& paths) {
    size_t bytes = sizeof(DROPFILES) + 1;
    for (const std::string& p : paths) bytes += p.size() + 1;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* df = static_cast<DROPFILES*>(GlobalLock(mem));
    df->pFiles = sizeof(DROPFILES);
    df->fWide = FALSE;
    char* out = reinterpret_cast<char*>(df + 1);
    for (const std::string& p : paths) {
        memcpy(out, p.c_str(), p.size() + 1);
        out += p.size() + 1;
    }
    GlobalUnlock(mem);
    return mem;
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

TEST_F(PlaylistDll, DoubleClickingARowPlaysIt) {
    Init();
    for (int i = 1; i <= 3; ++i) Insert("歌" + std::to_string(i), "L" + std::to_string(i), "H" + std::to_string(i), 0);
    RECT rc;
    GetClientRect(List(), &rc);
    // Walk down the list: the rows played come in order, each with its texts.
    std::vector<std::string> seen;
    for (int y = 2; y < rc.bottom; y += 4) {
        ClearPlays();
        SendMessageA(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(40, y));
        SendMessageA(List(), WM_LBUTTONUP, 0, At(40, y));
        std::vector<std::string> p = Plays();
        ASSERT_LE(p.size(), 1u);
        if (!p.empty() && (seen.empty() || seen.back() != p[0])) seen.push_back(p[0]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"歌1|H1|L1|", "歌2|H2|L2|", "歌3|H3|L3|"}));
}

TEST_F(PlaylistDll, DroppedFilesByTheirExtensions) {
    Init();
    std::vector<std::string> paths = {"C:\\m\\Song.MP3", "C:\\m\\a.wav", "C:\\m\\b.ape", "C:\\m\\c.Flac",
                                      "C:\\m\\d.txt", "C:\\淺\\沒.m4a"};
    SendMessageA(List(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
    std::string lrc = Folder() + "\\lrc\\";
    EXPECT_EQ(StoredRows(Folder()),
              (std::vector<std::string>{"Song|" + lrc + "Song.lrc|C:\\m\\Song.MP3", "b|" + lrc + "b.lrc|C:\\m\\b.ape",
                                        "c|" + lrc + "c.lrc|C:\\m\\c.Flac", "沒|" + lrc + "沒.lrc|C:\\淺\\沒.m4a"}));
    EXPECT_EQ(Choose(4, 5), 4);
    EXPECT_EQ(Plays(), std::vector<std::string>{"沒|C:\\淺\\沒.m4a|" + lrc + "沒.lrc|"});
    // No duplicate check on drops.
    SendMessageA(List(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"C:\\m\\Song.MP3"})), 0);
    EXPECT_EQ(StoredRows(Folder()).size(), 5u);
    EXPECT_EQ(Insert("x", "", "hashX", 0), 6);
}

// Files dropped while another program reads the database: the commit fails
// (busy), nothing is listed or stored, the user gets an error box; once the
// reader is gone the same drop is stored and listed.
TEST_F(PlaylistDll, ADropThatCannotBeStoredShowsNoRowAndSaysSo) {
    Init();
    std::string log = Folder() + "\\boxes.log";
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", log.c_str());
    store::Database reader;
    ASSERT_EQ(reader.Open(Folder() + "\\config.mdb", cfg::kDbPasswordDefault), store::OpenResult::kOk);
    ASSERT_TRUE(reader.Execute("BEGIN"));
    store::RecordSet reading = reader.Query("SELECT * FROM 歌曲列表");
    SendMessageA(List(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"C:\\m\\a.mp3", "C:\\m\\b.mp3"})), 0);
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", nullptr);
    reading.Close();
    reader.Rollback();
    reader.Close();
    std::string boxes = ReadFileText(log);
    EXPECT_NE(boxes.find(std::to_string(MB_OK | MB_ICONERROR) + "|"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("添加失败"), std::string::npos) << boxes;
    EXPECT_TRUE(StoredRows(Folder()).empty());
    EXPECT_EQ(Insert("x", "", "hashX", 0), 1) << "no dropped row was listed";

    SendMessageA(List(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"C:\\m\\a.mp3"})), 0);
    EXPECT_EQ(StoredRows(Folder()).size(), 2u);
    EXPECT_EQ(Insert("y", "", "hashY", 0), 3);
}

// Menu items as the keyboard reaches them (separators are skipped, grayed
// items are not): the keys wait in the queue until the right click opens
// the menu, whose loop takes them. Return on a grayed item leaves the menu
// open; the Escape after it closes it.
void RightClickAndChoose(HWND list, int x, int y, int downs) {
    for (int i = 0; i < downs; ++i) PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(list, WM_CHAR, '\r', 0);
    PostMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, At(x, y));
    SendMessageA(list, WM_RBUTTONUP, 0, At(x, y));
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// Items: 1 播放, 2 打开文件所在位置, 3 删除这首, 4 删除这首的文件, 5 删除全部,
// 6 删除网络歌曲, 7 添加歌曲, 8 添加歌曲文件夹.
TEST_F(PlaylistDll, WithNoCurrentRowDeleteAllIsDisabledAndDeleteOnlineKeepsDrivePaths) {
    Init();
    const char* addresses[] = {"C:\\m\\a.mp3", "5D2E7F90A1B3C4D5", "http://x/b.mp3", "D:\\淺.flac", "\\\\srv\\c.mp3"};
    for (const char* a : addresses) Insert(a, "", a, 0);
    RECT rc;
    GetClientRect(List(), &rc);
    // Below the last row: no current row.
    RightClickAndChoose(List(), 40, rc.bottom - 3, 5);
    EXPECT_EQ(StoredRows(Folder()).size(), 5u);
    RightClickAndChoose(List(), 40, rc.bottom - 3, 1);
    EXPECT_TRUE(Plays().empty());
    RightClickAndChoose(List(), 40, rc.bottom - 3, 6);
    EXPECT_EQ(StoredRows(Folder()), (std::vector<std::string>{"C:\\m\\a.mp3||C:\\m\\a.mp3", "D:\\淺.flac||D:\\淺.flac"}));
    EXPECT_EQ(Insert("n", "", "hashN", 0), 3);
    // With a current row 删除全部 works.
    EXPECT_EQ(Choose(1, 5), 1);
    RightClickAndChoose(List(), 40, rc.bottom - 3, 5);
    EXPECT_TRUE(StoredRows(Folder()).empty());
    EXPECT_EQ(Insert("m", "", "hashM", 0), 1);
}

TEST_F(PlaylistDll, MenuPlayAndTheStoredSongWhoseFileWasDeleted) {
    Init();
    std::string song = Folder() + "\\删除我.mp3";
    HANDLE h = CreateFileA(song.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
    Insert("keep", "", "hashK", 0);
    Insert("删除我", "", song, 0);
    EXPECT_EQ(Choose(2, 5), 2);  // current row 2
    ClearPlays();
    // 播放 is the first item; a right click off the rows keeps the current row.
    RightClickAndChoose(List(), 40, 2, 1);
    EXPECT_EQ(Plays(), std::vector<std::string>{"删除我|" + song + "||"});
    ClearPlays();
    // 删除这首的文件: 播放, 打开文件所在位置, 删除这首, 删除这首的文件.
    int y = 0;
    RECT rc;
    GetClientRect(List(), &rc);
    for (int yy = 2; yy < rc.bottom && y == 0; yy += 4) {
        SendMessageA(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(40, yy));
        SendMessageA(List(), WM_LBUTTONUP, 0, At(40, yy));
        std::vector<std::string> p = Plays();
        if (!p.empty() && p.back().find(song) != std::string::npos) y = yy;
    }
    ASSERT_NE(y, 0);
    RightClickAndChoose(List(), 40, y, 4);
    EXPECT_EQ(GetFileAttributesA(song.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(StoredRows(Folder()).size(), 2u);  // the record stays
    EXPECT_EQ(Insert("x", "", "hashX", 0), 2);   // one row went
    // Stored without a list row, flag 1: listed again and played.
    ClearPlays();
    EXPECT_EQ(Insert("删除我", "", song, 1), 3);
    EXPECT_EQ(Plays(), std::vector<std::string>{"删除我|" + song + "||"});
    EXPECT_EQ(StoredRows(Folder()).size(), 3u);
}

}  // namespace
}  // namespace quavio::playlist::testing
