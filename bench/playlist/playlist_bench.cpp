// Playlist timings (not a test): loading a 10,000-row playlist into the
// window, and adding a folder of 1,000 files through the folder step.
// run.sh times the same database work in the sqlite3 shell.
#include <windows.h>
#include <stdio.h>

#include <chrono>
#include <string>

#include "common/binder.h"
#include "common/paths.h"
#include "modules/contract/names.h"
#include "modules/playlist/playlist/playlist_core.h"
#include "modules/playlist/playlist/report_rows.h"
#include "modules/playlist/playlist/windows_outside.h"
#include "platform/forms/form.h"
#include "platform/forms/report_list.h"
#include "platform/store/store.h"

namespace {

using namespace quavio;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The folder dialog answers with the bench folder; the rest is real.
class BenchOutside : public playlist::WindowsOutside {
public:
    explicit BenchOutside(std::string folder) : WindowsOutside(nullptr, nullptr), folder_(std::move(folder)) {}
    std::string ChooseFolder(const std::string&, const std::string&) override { return folder_; }

private:
    std::string folder_;
};

std::string Title(int i) { return "歌曲 " + std::to_string(i) + " - 歌手"; }
std::string Address(int i) { return "D:\\音乐\\" + std::to_string(i) + ".mp3"; }

}  // namespace

int main(int argc, char** argv) {
    std::string shipped = argc > 1 ? argv[1] : "config.mdb";
    std::string here = ProgramFolder();
    std::string db_path = here + "\\config.mdb";

    // 10,000 rows.
    CopyFileA(shipped.c_str(), db_path.c_str(), FALSE);
    {
        store::Database db;
        if (db.Open(db_path, "zx847395062") != store::OpenResult::kOk) return 1;
        store::Transaction t(db);
        for (int i = 0; i < 10000; ++i)
            db.Execute("INSERT INTO 歌曲列表 (歌曲名字, 歌词地址, 歌曲地址, 时长, 专辑) VALUES (?, ?, ?, ?, ?)",
                       {Title(i), "", Address(i), "04:00", "专辑"});
        t.Commit();
    }
    CopyFileA(db_path.c_str(), (here + "\\rows10000.mdb").c_str(), FALSE);
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 620, nullptr, nullptr,
                                nullptr, nullptr);
    HWND skin = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 300, 620, host, nullptr, nullptr, nullptr);
    Binder b;
    auto t0 = Clock::now();
    int32_t window = b.Call(names::kPlaylistDll, names::kListInit, host, skin, 1, 60, 280, 530, 0);
    auto t1 = Clock::now();
    if (window == 0) return 2;
    printf("load 10000 rows into the window (init export): %.1f ms\n", Ms(t0, t1));
    SendMessageA(reinterpret_cast<HWND>(static_cast<intptr_t>(window)), WM_CLOSE, 0, 0);

    // A folder of 1,000 files, added to an empty playlist.
    std::string folder = here + "\\folder1000\\";
    EnsureFolder(folder.substr(0, folder.size() - 1));
    for (int i = 0; i < 1000; ++i) {
        std::string name = "歌曲" + std::to_string(i) + ".mp3";
        HANDLE h = CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(h);
    }
    CopyFileA(shipped.c_str(), db_path.c_str(), FALSE);
    store::Database db;
    if (db.Open(db_path, "zx847395062") != store::OpenResult::kOk) return 3;
    forms::Form form;
    forms::FormSpec spec;
    spec.bounds = {0, 0, 280, 530};
    form.Create(spec);
    forms::ReportList list;
    list.Create(form.hwnd(), {0, 0, 280, 530});
    for (const char* c : {"歌曲", "歌词地址", "歌曲地址"}) list.AddColumn(c, 0);
    playlist::SongStore songs(db);
    playlist::ReportRows rows(list);
    BenchOutside outside(folder);
    playlist::Playlist pl(songs, rows, outside);
    auto t2 = Clock::now();
    pl.AddFolderFromDialog();
    auto t3 = Clock::now();
    printf("add a folder of 1000 files (folder menu step): %.1f ms, %d rows\n", Ms(t2, t3), rows.Count());
    return rows.Count() == 1000 ? 0 : 4;
}
