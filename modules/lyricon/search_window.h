// The lyrics search window: search by title and length, list the
// candidates, double-click one to download, save and show it. Searches and
// downloads run on workers; each result carries its request's sequence
// number and is applied on the window thread only while it is the latest.
#pragma once
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "common/threads.h"
#include "modules/lyricon/core/lyrics_service.h"
#include "platform/forms/forms.h"

namespace quavio::lyricon {

struct SongInfo {
    std::string title, hash, duration;
};

class SearchWindow {
public:
    // load is called with (lyrics path, title, hash, duration text) after a
    // chosen candidate was saved.
    using LoadFn = std::function<void(const std::string&, const std::string&, const std::string&,
                                      const std::string&)>;

    bool Create(LoadFn load);
    bool Exists() const { return form_.IsCreated(); }
    HWND hwnd() const { return form_.hwnd(); }

    // A new current song: shown as ShowSong does; searches and downloads
    // still running for the previous song are dropped when they answer.
    void NewSong(const SongInfo& song);
    // Caption "当前播放歌曲:  " + title, and both edits.
    void ShowSong(const SongInfo& song);
    // Rows and candidate lists emptied together.
    void ClearResults();
    // 按钮_菜单: search for the current song and show the window.
    void Open(const SongInfo& song);
    // A search on a worker (empty hash, the edits' title and length).
    void StartSearch(const std::string& hash, const std::string& title, const std::string& duration);

    int RowCount() const { return list_.RowCount(); }

private:
    void ListCandidates(const std::vector<Candidate>& found);
    void Choose(int row);
    LRESULT OnResult(WPARAM wp, LPARAM lp);

    forms::Form form_;
    forms::SkinHost skin_;
    forms::Label song_label_, length_label_;
    forms::Edit title_edit_, length_edit_;
    forms::Button search_button_;
    forms::ReportList list_;
    std::vector<std::string> ids_, keys_;
    SongInfo song_;
    SongInfo listed_song_;  // the song the listed candidates were searched for
    uint32_t song_serial_ = 0, listed_serial_ = 0;
    LoadFn load_;
    LatestWorker searches_, downloads_;
};

}  // namespace quavio::lyricon
