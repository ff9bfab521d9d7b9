#include "modules/playlist/playlist/playlist_window.h"

#include <shellapi.h>

#include "common/config.h"
#include "common/config_keys.h"
#include "common/paths.h"
#include "common/text_convert.h"

namespace quavio::playlist {

namespace {

enum MenuId {
    kPlay = 1,
    kOpenLocation,
    kDeleteSong,
    kDeleteFile,
    kDeleteAll,
    kDeleteOnline,
    kAddFiles,
    kAddFolder,
};

constexpr int kDesignWidth = 558;
constexpr int kDesignHeight = 301;

}  // namespace

LRESULT DropList::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DROPFILES) {
        HDROP drop = reinterpret_cast<HDROP>(wp);
        std::string joined;
        UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            UINT n = DragQueryFileW(drop, i, nullptr, 0);
            std::wstring path(n + 1, L'\0');
            DragQueryFileW(drop, i, path.data(), n + 1);
            path.resize(n);
            if (!joined.empty()) joined += "\r\n";
            joined += WideToGbk(path);
        }
        DragFinish(drop);
        if (on_drop && !joined.empty()) on_drop(joined);
        return 0;
    }
    return ReportList::OnMessage(msg, wp, lp);
}

PlaylistWindow::PlaylistWindow(const InitRecord& init) : init_(init), outside_(init.host, nullptr) {}

PlaylistWindow::~PlaylistWindow() {
    // The form goes first: its destroy handler still takes the panel along,
    // and members are otherwise destroyed in reverse order, the panel before it.
    form_.Destroy();
    db_.Close();
}

bool PlaylistWindow::Create() {
    std::string path = DataRoot() + "\\config.mdb";
    std::string password = ReadConfigText(cfg::kDatabase, cfg::kDbPassword, cfg::kDbPasswordDefault);
    bool opened = OpenSongDatabase(db_, path, password, outside_);
    password.assign(password.size(), '\0');
    if (!opened) return false;

    forms::FormSpec spec;
    spec.caption = "播放列表";
    spec.bounds = {0, 0, kDesignWidth, kDesignHeight};
    if (!form_.Create(spec)) return false;
    outside_.SetOwner(form_.hwnd());
    form_.on_closing = [this] {
        Closed();
        return true;
    };
    // The panel lives in the host's window: it goes with the form.
    form_.on_destroyed = [this] {
        loaded_ = false;
        group_.Destroy();
    };

    int w = init_.width, h = init_.height;
    group_.Create(form_.hwnd(), {0, 0, w, h});
    list_.Create(group_.hwnd(), {0, 0, w, h});
    DragAcceptFiles(list_.hwnd(), TRUE);
    list_.Move(0, 0, w, h);
    group_.Move(0, 0, w, h);
    int screen_h = GetSystemMetrics(SM_CYSCREEN);
    form_.Move(form_.Left(), (screen_h - h) / 2, w, h);
    if (reinterpret_cast<intptr_t>(init_.skin_host) > 0) group_.EmbedInto(init_.skin_host, init_.x, init_.y);

    list_.AddColumn("歌曲", w - 20);
    list_.AddColumn("歌词地址", 0);
    list_.AddColumn("歌曲地址", 0);
    list_.on_double_click = [this](int row, int) {
        if (row >= 1) playlist_.PlayRow(row);
    };
    list_.on_right_click = [this](int, int) { OnRightClick(); };
    list_.on_drop = [this](const std::string& paths) { playlist_.Drop(paths); };
    BuildMenu();

    playlist_.Load();
    form_.Load(false);
    loaded_ = true;
    return true;
}

void PlaylistWindow::BuildMenu() {
    menu_.AddItem(kPlay, "播放", [this] { playlist_.PlayCurrent(); });
    menu_.AddSeparator();
    menu_.AddItem(kOpenLocation, "打开文件所在位置", [this] { playlist_.OpenLocation(); });
    menu_.AddSeparator();
    menu_.AddItem(kDeleteSong, "删除这首", [this] { playlist_.DeleteCurrent(); });
    menu_.AddItem(kDeleteFile, "删除这首的文件", [this] { playlist_.DeleteCurrentFile(); });
    menu_.AddItem(kDeleteAll, "删除全部", [this] { playlist_.DeleteAll(); });
    menu_.AddItem(kDeleteOnline, "删除网络歌曲", [this] { playlist_.DeleteOnline(); });
    menu_.AddSeparator();
    menu_.AddItem(kAddFiles, "添加歌曲", [this] { playlist_.AddFilesFromDialog(); });
    menu_.AddItem(kAddFolder, "添加歌曲文件夹", [this] { playlist_.AddFolderFromDialog(); });
}

void PlaylistWindow::OnRightClick() {
    MenuState s = playlist_.Menu();
    menu_.SetEnabled(kPlay, s.play);
    menu_.SetEnabled(kOpenLocation, s.open_location);
    menu_.SetEnabled(kDeleteSong, s.delete_song);
    menu_.SetEnabled(kDeleteFile, s.delete_file);
    menu_.SetEnabled(kDeleteAll, s.delete_all);
    menu_.SetEnabled(kDeleteOnline, s.delete_online);
    menu_.SetEnabled(kAddFiles, s.add_files);
    menu_.SetEnabled(kAddFolder, s.add_folder);
    menu_.PopupAtCursor(form_.hwnd());
}

void PlaylistWindow::Closed() {
    loaded_ = false;
    db_.Close();
}

int PlaylistWindow::Insert(const SongItem& item, int flag) {
    if (!loaded_) return -1;
    return playlist_.Insert(item, flag);
}

int PlaylistWindow::Choose(int row, int mode) {
    if (!loaded_) return 0;
    return playlist_.Choose(row, mode);
}

void PlaylistWindow::SetAlpha(int alpha) {
    if (loaded_) list_.SetBackgroundAlpha(alpha & 0xFF);
}

}  // namespace quavio::playlist
