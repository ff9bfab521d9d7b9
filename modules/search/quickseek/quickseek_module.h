// Quickseek's one module object: the suggestion popup under the search box
// and its query worker. A query runs off the window thread and hands its
// rows to the popup with its generation; only the newest query's rows show.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "common/threads.h"
#include "modules/search/quickseek/core/suggestions.h"
#include "platform/forms/form.h"
#include "platform/forms/report_list.h"
#include "platform/forms/skin_host.h"

namespace quavio::search {

// What Quickseek_初始化 was given.
struct SuggestHost {
    HWND parent = nullptr;      // kept
    HWND search_box = nullptr;  // the popup sits under it
    int32_t command_callback = 0;
};

class QuickseekModule {
public:
    // Query threads keep the module loaded while they run.
    QuickseekModule() { query_generation_.SetLauncher(LaunchModuleThread); }
    QuickseekModule(const QuickseekModule&) = delete;
    QuickseekModule& operator=(const QuickseekModule&) = delete;

    // Null when the owner window does not exist.
    HWND Init(const SuggestHost& host);
    void Search(const std::string& text);
    // The column-1 text of the current row after the move.
    const char* Pick(int32_t key);
    void MovePopup();
    void HidePopup();
    HWND Window() const { return form_.hwnd(); }

private:
    struct QueryResult;
    void CreateControls();
    void ApplyRows(const QueryResult& result);
    void OnClick(int row);

    SuggestHost host_;
    forms::Form form_;
    forms::SkinHost skin_;
    forms::ReportList list_;
    LatestWorker query_generation_;
    std::vector<SuggestRow> rows_;
    std::string keyword_;
    std::string selection_;
};

// Created at the first export call; DestroyModule frees it on unload.
QuickseekModule& Module();
void DestroyModule();

}  // namespace quavio::search
