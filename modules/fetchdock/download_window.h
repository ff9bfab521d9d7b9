// DownloadWindow: the download list (a report list with a progress column)
// over the queue. It lives on the thread that loaded it; transfers run on
// workers that report their bytes and their end through posted messages,
// and the window applies only reports of the transfer it started last.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "modules/fetchdock/core/download_queue.h"
#include "platform/forms/forms.h"

namespace quavio::fetchdock {

class DownloadWindow {
public:
    static constexpr int kWidth = 599;
    static constexpr int kHeight = 544;
    static constexpr int kListTop = 32;

    // What the window needs from outside: the online test and a way to run
    // a transfer (false when it could not start). The transfer reports back
    // with ReportProgress / ReportEnd and the ticket it was given.
    struct Ports {
        std::function<bool()> online;
        std::function<bool(const TransferStart& start, uint32_t ticket)> run;
        std::function<void()> destroyed;
    };

    explicit DownloadWindow(Ports ports);
    ~DownloadWindow();

    // Creates the window owned by `owner`, shown when the owner is.
    bool Load(HWND owner);
    bool IsLoaded() const { return form_.IsCreated(); }
    HWND hwnd() const { return form_.hwnd(); }
    // 0 toggles, anything else shows. Calls from other threads are carried
    // out on the window's thread, as is AddTask.
    void SetVisible(int mode);
    void AddTask(const std::string& url, const std::string& title, const std::string& folder,
                 const std::string& file_name, const std::string& quality);

    // Any thread.
    void ReportProgress(uint32_t ticket, int64_t total, int64_t done);
    void ReportEnd(uint32_t ticket, TransferEnd end);
    void ReportEnd(uint32_t ticket, bool complete) {
        ReportEnd(ticket, complete ? TransferEnd::kComplete : TransferEnd::kFailed);
    }

    const DownloadQueue& queue() const { return queue_; }
    forms::ReportList& list() { return list_; }
    forms::Timer& timer() { return timer_; }

private:
    struct AddRequest;
    bool OffThread() const { return GetCurrentThreadId() != thread_; }
    struct PendingProgress {
        std::mutex lock;
        uint32_t ticket = 0;
        int64_t total = -1;
        int64_t done = 0;
        bool posted = false;
    };
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    void Created();
    void ApplyProgress();
    void Start(std::optional<TransferStart> start);
    void SyncRow(int row);
    void SyncTimer();

    Ports ports_;
    forms::Form form_;
    forms::SkinHost host_;
    forms::ReportList list_;
    forms::Timer timer_;
    DownloadQueue queue_;
    PendingProgress pending_;
    uint32_t ticket_ = 0;  // of the transfer started last
    int ticket_row_ = 0;
    DWORD thread_ = 0;
    std::atomic<HWND> target_{nullptr};  // where workers post; null once destroyed
};

}  // namespace quavio::fetchdock
