// Seekdemo's one module object: the stand-alone result window embedded in
// its host, the keyword and the search workers. A search runs off the window
// thread and hands its hits to the window with the search generation; the
// window lists only the newest search's hits.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <mutex>
#include <string>
#include <vector>

#include "common/threads.h"
#include "modules/search/protocol/song_hit.h"
#include "modules/search/shared/busy_ring.h"
#include "modules/search/seekdemo/core/demo_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/group_box.h"
#include "platform/forms/label.h"
#include "platform/forms/report_list.h"
#include "platform/forms/skin_host.h"

namespace quavio::search::demo {

class SeekdemoModule {
public:
    // Search threads keep the module loaded while they run.
    SeekdemoModule() { searches_.SetLauncher(LaunchModuleThread); }
    SeekdemoModule(const SeekdemoModule&) = delete;
    SeekdemoModule& operator=(const SeekdemoModule&) = delete;

    HWND Enter(HWND parent, int32_t x, int32_t y, int32_t width, int32_t height, int32_t command_callback);
    // Any thread: keeps the keyword and asks the window to search.
    void Search(const std::string& keyword);
    HWND Window() const { return form_.hwnd(); }

private:
    struct SearchResult {
        uint32_t generation;
        std::vector<SongHit> hits;
    };
    void CreateControls(int width, int height);
    void StartSearch();
    void ApplyResult(const SearchResult& result);
    RowView ViewOf(int row) const;
    void OnClick(int row, int column);
    void OnDoubleClick(int row, int column);
    void OnHover(int row, int column);
    void SendPlay(const PlayRequest& play);
    void SendTip(const std::string& tip);
    void CallHost(int32_t code, int32_t a2, int32_t a3, int32_t a4);

    HWND parent_ = nullptr;
    int32_t command_callback_ = 0;
    forms::Form form_;
    forms::SkinHost skin_;
    forms::GroupBox background_;  // what shows while the list is hidden
    forms::ReportList list_;
    forms::Label label_;
    BusyRing busy_{BusyLook{10, 80, 0.66f, 0.3f, 1.3f, 24, 40}};

    std::mutex keyword_lock_;
    std::string keyword_;
    LatestWorker searches_;
    DemoActions actions_;
};

// Created at the first export call; DestroyModule frees it on unload.
SeekdemoModule& Module();
void DestroyModule();

}  // namespace quavio::search::demo
