// Seeklist's one module object: the result window, the search state and the
// page workers. Searches and pages are fetched off the window thread and
// handed to the window with the search generation they belong to; the
// window applies only the current search's pages, one page at a time.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "common/threads.h"
#include "modules/search/protocol/song_hit.h"
#include "modules/search/shared/busy_ring.h"
#include "modules/search/seeklist/core/result_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/group_box.h"
#include "platform/forms/label.h"
#include "platform/forms/popup_menu.h"
#include "platform/forms/report_list.h"
#include "platform/forms/skin_host.h"

namespace quavio::search {

// What 接口_Seeklist was given.
struct ListHostInfo {
    HWND host = nullptr;       // 0: the panel stays in the module's own window
    HWND skin_host = nullptr;  // the panel is embedded into it
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t command_callback = 0;
    int32_t cursor_callback = 0;
};

class SeeklistModule {
public:
    SeeklistModule() = default;
    SeeklistModule(const SeeklistModule&) = delete;
    SeeklistModule& operator=(const SeeklistModule&) = delete;

    HWND Init(const ListHostInfo& info);
    void SetListAlpha(int32_t alpha);
    // Runs on the caller's thread; returns once page 1 is listed.
    void Search(const std::string& keyword);
    HWND Window() const;

private:
    struct PageResult;
    void CreateControls();
    LRESULT OnPrivate(UINT msg, WPARAM wp, LPARAM lp);
    void BeginSearch(uint32_t generation, const std::string& keyword);
    void ApplyPage(const PageResult& page);
    void CheckPaging(int position);
    void OnClick(int row, int column);
    void OnDoubleClick(int row, int column);
    void OnHover(int row, int column);
    void OnLeave();
    void OnRightClick(int row);
    void Act(int column);
    void Send(const Command& command);
    // The host's cursor callback, on a thread of its own.
    void Cursor(int hand);
    void ShowTip(const std::string& text);
    RowView ViewOf(int row) const;
    const HitRowData* DataOf(int row) const;

    ListHostInfo info_;
    forms::Form form_;
    forms::SkinHost skin_;
    forms::GroupBox group_;
    forms::ReportList list_;
    forms::Label tip_;
    BusyRing busy_{BusyLook{8, 90, 0.62f, 0.34f, 1.25f, 28, 50}};
    forms::PopupMenu menu_;

    // Window-thread state.
    LatestWorker search_generation_;
    uint32_t shown_generation_ = 0;
    std::string keyword_;
    std::string page_ = "1";
    bool last_page_ = false;
    bool page_pending_ = false;
    std::vector<HitRowData> data_;  // row n's data is data_[n - 1]
    ActionRules rules_;
    PagingCheck paging_;
};

// Created at the first export call; DestroyModule frees it on unload.
SeeklistModule& Module();
void DestroyModule();

}  // namespace quavio::search
