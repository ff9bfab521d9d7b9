#include "modules/fetchdock/download_window.h"

#include <memory>

namespace quavio::fetchdock {
namespace {

constexpr UINT kMsgProgress = WM_APP + 0x301;  // wParam: ticket
constexpr UINT kMsgEnd = WM_APP + 0x302;       // wParam: ticket, lParam: TransferEnd
constexpr UINT kMsgAdd = WM_APP + 0x303;       // lParam: AddRequest*, owned by the receiver
constexpr UINT kMsgVisible = WM_APP + 0x304;   // wParam: mode

enum Column { kColumnId = 1, kColumnTitle, kColumnQuality, kColumnProgress, kColumnState };

}  // namespace

struct DownloadWindow::AddRequest {
    std::string url, title, folder, file_name, quality;
};

DownloadWindow::DownloadWindow(Ports ports) : ports_(std::move(ports)) {
    timer_.on_tick = [this] {
        queue_.Tick();
        SyncRow(queue_.Position());
    };
}

DownloadWindow::~DownloadWindow() = default;

bool DownloadWindow::Load(HWND owner) {
    if (IsLoaded()) return true;
    forms::FormSpec spec;
    spec.caption = "下载列表";
    spec.bounds = {50, 50, kWidth, kHeight};
    spec.owner = owner;
    if (!form_.Create(spec)) return false;
    thread_ = GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> hold(pending_.lock);
        pending_.posted = false;
    }
    target_.store(form_.hwnd());
    host_.Create(form_);
    host_.SetTitle("下载列表");
    host_.SetCaptionHeight(kListTop);
    host_.on_caption_button = [this](int) { form_.Hide(); };
    list_.Create(host_.hwnd(), {0, kListTop, kWidth, kHeight - kListTop});
    list_.Clear();  // a window loaded again starts empty, like its new queue
    form_.on_created = [this] { Created(); };
    form_.on_message = [this](UINT msg, WPARAM wp, LPARAM lp) { return OnMessage(msg, wp, lp); };
    form_.on_destroyed = [this] {
        target_.store(nullptr);
        timer_.Stop();
        ++ticket_;  // later reports belong to no window
        queue_ = DownloadQueue();
        if (ports_.destroyed) ports_.destroyed();
    };
    // An owner still hidden (the main window during start-up) keeps the
    // list hidden too, rather than flashing it up before anything else.
    form_.Load(IsWindowVisible(owner) != FALSE);
    return true;
}

void DownloadWindow::Created() {
    int width = form_.Width(), height = form_.Height();
    list_.Move(0, kListTop, width, height - kListTop);
    if (list_.ColumnCount() == 0) {
        list_.AddColumn("ID", 40);
        list_.AddColumn("歌手/歌名", 200);
        list_.AddColumn("品质", 50);
        list_.AddColumn("进度", 180, forms::Align::kCenter, forms::ColumnKind::kProgress);
        list_.AddColumn("状态", 80);
    }
    list_.Redraw();
}

void DownloadWindow::SetVisible(int mode) {
    if (!IsLoaded()) return;
    if (OffThread()) {
        SendMessageA(form_.hwnd(), kMsgVisible, static_cast<WPARAM>(mode), 0);
        return;
    }
    bool show = mode != 0 || !form_.IsVisible();
    form_.Show(show);
    if (show) form_.BringToTop();  // a list asked for is never left under the main window
}

void DownloadWindow::AddTask(const std::string& url, const std::string& title, const std::string& folder,
                             const std::string& file_name, const std::string& quality) {
    if (!IsLoaded()) return;
    if (OffThread()) {
        // Posted, so a caller never waits on a window thread that may be
        // waiting on it.
        auto request = std::make_unique<AddRequest>(AddRequest{url, title, folder, file_name, quality});
        HWND target = target_.load();
        if (target && PostMessageA(target, kMsgAdd, 0, reinterpret_cast<LPARAM>(request.get()))) request.release();
        return;
    }
    std::optional<TransferStart> start;
    int row = queue_.Add(url, title, folder, file_name, quality, ports_.online, &start);
    list_.AddRow();
    SyncRow(row);
    Start(std::move(start));
}

void DownloadWindow::Start(std::optional<TransferStart> start) {
    while (start) {
        SyncRow(start->row);
        uint32_t ticket = ++ticket_;
        ticket_row_ = start->row;
        if (ports_.run && ports_.run(*start, ticket)) break;
        // Could not even start: this row failed, the queue goes on.
        start = queue_.Finished(start->row,
                                start->url.empty() ? TransferEnd::kNoAddress : TransferEnd::kConnection);
        SyncRow(ticket_row_);
    }
    SyncTimer();
}

void DownloadWindow::ReportProgress(uint32_t ticket, int64_t total, int64_t done) {
    std::lock_guard<std::mutex> hold(pending_.lock);
    pending_.ticket = ticket;
    pending_.total = total;
    pending_.done = done;
    HWND target = target_.load();
    if (!pending_.posted && target && PostMessageA(target, kMsgProgress, ticket, 0)) pending_.posted = true;
}

void DownloadWindow::ReportEnd(uint32_t ticket, TransferEnd end) {
    if (HWND target = target_.load()) PostMessageA(target, kMsgEnd, ticket, static_cast<LPARAM>(end));
}

void DownloadWindow::ApplyProgress() {
    uint32_t ticket;
    int64_t total, done;
    {
        std::lock_guard<std::mutex> hold(pending_.lock);
        pending_.posted = false;
        ticket = pending_.ticket;
        total = pending_.total;
        done = pending_.done;
    }
    if (ticket != ticket_) return;
    queue_.Progress(ticket_row_, total, done);
    SyncRow(ticket_row_);
    SyncTimer();
}

std::optional<LRESULT> DownloadWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kMsgAdd) {
        std::unique_ptr<AddRequest> r(reinterpret_cast<AddRequest*>(lp));
        AddTask(r->url, r->title, r->folder, r->file_name, r->quality);
        return 0;
    }
    if (msg == kMsgVisible) {
        SetVisible(static_cast<int>(wp));
        return 0;
    }
    if (msg == kMsgProgress) {
        ApplyProgress();
        return 0;
    }
    if (msg == kMsgEnd) {
        if (static_cast<uint32_t>(wp) != ticket_) return 0;
        ApplyProgress();  // the last bytes first
        int row = ticket_row_;
        TransferEnd end = lp >= 0 && lp <= static_cast<LPARAM>(TransferEnd::kFileInUse) ? static_cast<TransferEnd>(lp)
                                                                                      : TransferEnd::kFailed;
        auto next = queue_.Finished(row, end);
        SyncRow(row);
        Start(std::move(next));
        return 0;
    }
    return std::nullopt;
}

void DownloadWindow::SyncRow(int row) {
    if (row < 1 || row > queue_.RowCount() || row > list_.RowCount()) return;
    const TaskRow& task = queue_.Row(row);
    list_.BeginUpdate();
    list_.SetCellText(row, kColumnId, std::to_string(row));
    list_.SetCellText(row, kColumnTitle, task.title);
    list_.SetCellText(row, kColumnQuality, task.quality);
    list_.SetCellProgress(row, kColumnProgress, task.progress);
    list_.SetCellText(row, kColumnProgress, task.progress_text);
    list_.SetCellText(row, kColumnState, StateText(task.state));
    list_.EndUpdate();
}

void DownloadWindow::SyncTimer() {
    if (timer_.Interval() != queue_.TimerInterval()) timer_.SetInterval(queue_.TimerInterval());
}

}  // namespace quavio::fetchdock
