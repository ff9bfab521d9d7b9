// download.dll's one module state: a hidden window owned by the main
// window (the program keeps its handle and closes it at exit), the quality
// choice, and the hand-off to Fetchdock. The chosen hash is resolved
// through the tracker on a worker; the result comes back to the hidden
// window, which adds the task to the download list, a failed resolution
// as a row without an address (shown as failed).
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>

#include "common/binder.h"
#include "platform/download/choice_window.h"
#include "platform/download/quality_choice.h"

namespace quavio::download {

class DownloadModule {
public:
    // The hidden window (the same one while it lives); Fetchdock's list is
    // created owned by the main window and left hidden.
    HWND Init(HWND main_window);
    // Shows the choice, or with [窗口] 选择音质 = 0 takes the best quality.
    void Submit(const QualityRequest& request);

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void Choose(const std::string& title, const QualityOption& option);
    struct Resolved;
    void AddToList(const Resolved& resolved);

    Binder modules_;
    HWND window_ = nullptr;
    HWND main_ = nullptr;
    ChoiceWindow choice_;
};

DownloadModule& Module();

}  // namespace quavio::download
