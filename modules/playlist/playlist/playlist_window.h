// The playlist window: a hidden carrier form whose panel (the report list
// with its background) is embedded into the host's skin window, the
// right-click menu, dropped files, and the database for the window's life.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "modules/playlist/playlist/playlist_core.h"
#include "modules/playlist/playlist/report_rows.h"
#include "modules/playlist/playlist/windows_outside.h"
#include "platform/forms/form.h"
#include "platform/forms/group_box.h"
#include "platform/forms/popup_menu.h"
#include "platform/forms/report_list.h"
#include "platform/store/store.h"

namespace quavio::playlist {

struct InitRecord {
    HWND host = nullptr;
    HWND skin_host = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int32_t callback = 0;  // kept, never called
};

// The report list that also takes files dropped from the shell.
class DropList : public forms::ReportList {
public:
    std::function<void(const std::string& crlf_paths)> on_drop;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

class PlaylistWindow {
public:
    explicit PlaylistWindow(const InitRecord& init);
    ~PlaylistWindow();

    // The creation step. False when the database could not be opened (the
    // real outside has ended the process by then).
    bool Create();
    bool IsLoaded() const { return loaded_; }
    HWND hwnd() const { return form_.hwnd(); }

    int Insert(const SongItem& item, int flag);
    int Choose(int row, int mode);
    int PlayedRow() const { return playlist_.PlayedRow(); }
    void SetAlpha(int alpha);

private:
    void BuildMenu();
    void OnRightClick();
    void Closed();

    InitRecord init_;
    forms::Form form_;
    forms::GroupBox group_;
    DropList list_;
    forms::PopupMenu menu_;
    store::Database db_;
    SongStore store_{db_};
    ReportRows rows_{list_};
    WindowsOutside outside_;
    Playlist playlist_{store_, rows_, outside_};
    bool loaded_ = false;
};

}  // namespace quavio::playlist
