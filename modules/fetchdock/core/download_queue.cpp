#include "modules/fetchdock/core/download_queue.h"

#include "common/file_name.h"
#include "common/gbk_scan.h"
#include "modules/fetchdock/core/part_file.h"
#include "modules/fetchdock/core/progress_text.h"
#include "modules/fetchdock/core/transfer_plan.h"

namespace quavio::fetchdock {
namespace {

// Windows file names ignore the case of ASCII letters.
std::string FoldCase(const std::string& path) {
    std::string out = path;
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (IsGbkLead(c)) {
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

const char* StateText(RowState state) {
    switch (state) {
    case RowState::kWaiting: return "等待下载";
    case RowState::kRunning: return "下载中";
    case RowState::kDone: return "下载完成";
    case RowState::kFailed: return "下载失败";
    }
    return "";
}

const char* EndText(TransferEnd end) {
    switch (end) {
    case TransferEnd::kComplete:
    case TransferEnd::kFailed: return "";
    case TransferEnd::kNoAddress: return "未能取得下载地址";
    case TransferEnd::kConnection: return "连接失败";
    case TransferEnd::kServerError: return "服务器拒绝下载";
    case TransferEnd::kFolder: return "无法创建下载目录";
    case TransferEnd::kDiskWrite: return "写入失败:磁盘已满或只读";
    case TransferEnd::kCutShort: return "下载中断,再次下载可续传";
    case TransferEnd::kFileInUse: return "文件被占用,未能保存";
    }
    return "";
}

int DownloadQueue::Add(const std::string& url, const std::string& title, const std::string& folder,
                       const std::string& file_name, const std::string& quality,
                       const std::function<bool()>& online, std::optional<TransferStart>* start) {
    TaskRow row;
    row.url = url;
    row.title = title;
    row.file_name = file_name;
    row.quality = quality;
    // Nothing to fetch (the song's address could not be found): say so.
    if (url.empty()) {
        row.state = RowState::kFailed;
        row.progress_text = EndText(TransferEnd::kNoAddress);
    }
    rows_.push_back(std::move(row));
    folder_ = folder;
    int added = RowCount();
    if (start) start->reset();
    if (busy_ || !StartsWithHttp(url)) return added;
    ++position_;
    if (online && !online()) return added;
    if (start) *start = StartAt(position_);
    return added;
}

TransferStart DownloadQueue::StartAt(int row) {
    busy_ = true;
    reported_ = false;
    total_ = -1;
    done_ = 0;
    previous_done_ = 0;
    speed_ = 0;
    const TaskRow& task = Row(row);
    return TransferStart{row, task.url, folder_, ClaimName(folder_, task.url, task.file_name)};
}

std::string DownloadQueue::ClaimName(const std::string& folder, const std::string& url,
                                     const std::string& file_name) {
    const std::string name = SanitizeFileName(file_name);
    std::string candidate = name;
    for (int n = 2; n <= 1000; ++n) {
        auto [at, added] = claims_.emplace(FoldCase(TargetPath(folder, candidate)), url);
        if (added || at->second == url) break;
        candidate = SanitizeFileName(NumberedName(name, n));
    }
    return candidate;
}

TaskRow* DownloadQueue::Running(int row) {
    if (!busy_ || row != position_ || row < 1 || row > RowCount()) return nullptr;
    return &rows_[size_t(row - 1)];
}

void DownloadQueue::Progress(int row, int64_t total, int64_t done) {
    TaskRow* task = Running(row);
    if (!task) return;
    total_ = total;
    done_ = done;
    reported_ = true;
    task->state = RowState::kRunning;
    if (timer_interval_ == 0) {
        Tick();
        timer_interval_ = kTickMs;
    }
    if (previous_done_ > 0) speed_ = (done_ - previous_done_) / 1024;
}

void DownloadQueue::Tick() {
    TaskRow* task = Running(position_);
    if (!task || !reported_) return;
    int percent = PercentOf(done_, total_);
    task->progress = percent < 0 ? 0 : percent;
    task->progress_text = RunningText(done_, total_, speed_);
    previous_done_ = done_;
}

std::optional<TransferStart> DownloadQueue::Finished(int row, TransferEnd end) {
    TaskRow* task = Running(row);
    if (!task) return std::nullopt;
    timer_interval_ = 0;
    if (end == TransferEnd::kComplete) {
        task->state = RowState::kDone;
        task->progress = 100;
        task->progress_text = CompletedText(total_ >= 0 ? total_ : done_);
    } else {
        task->state = RowState::kFailed;
        if (*EndText(end)) task->progress_text = EndText(end);
    }
    if (position_ + 1 <= RowCount()) {
        ++position_;
        return StartAt(position_);
    }
    busy_ = false;
    return std::nullopt;
}

}  // namespace quavio::fetchdock
