// The download list's queue: rows numbered from 1, one transfer at a time
// in row order, the progress shown for the running row and what starts
// next. Platform-free: the window runs the transfers it asks for, feeds back
// their progress and their end, and mirrors the rows and the timer.
#pragma once
#include <stdint.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quavio::fetchdock {

enum class RowState { kWaiting, kRunning, kDone, kFailed };

// "等待下载", "下载中", "下载完成", "下载失败".
const char* StateText(RowState state);

struct TaskRow {
    std::string url;
    std::string title;
    std::string file_name;
    std::string quality;
    RowState state = RowState::kWaiting;
    int progress = 0;           // the bar, 0..100
    std::string progress_text;  // the text on the bar
};

// How a transfer ended. Every end but kComplete fails its row; the row's
// progress text then says why (kFailed says nothing more).
enum class TransferEnd {
    kComplete,
    kFailed,
    kNoAddress,   // the song's address could not be found
    kConnection,  // no answer, or the connection failed before the body
    kServerError,  // an error status, or a reply that cannot be placed
    kFolder,      // the download folder cannot be created
    kDiskWrite,   // the file cannot be written (disk full, read-only)
    kCutShort,    // the body broke off; its .part waits for a resume
    kFileInUse,   // the finished file could not replace the one in place
};
const char* EndText(TransferEnd end);

// A transfer the window must run now. The file name is sanitised and
// unique in its folder among the songs of this list: a different song
// whose name was taken gets "name (2).ext".
struct TransferStart {
    int row = 0;
    std::string url;
    std::string folder;
    std::string file_name;
};

class DownloadQueue {
public:
    static constexpr int kTickMs = 1000;

    // Appends a row and remembers its folder for every transfer that starts
    // from now on. Starts a transfer when none runs: the one at the next
    // position, provided this url starts with "http" and `online` says yes
    // (asked only then); offline, the position has moved past that row.
    int Add(const std::string& url, const std::string& title, const std::string& folder,
            const std::string& file_name, const std::string& quality, const std::function<bool()>& online,
            std::optional<TransferStart>* start);

    // Bytes of the running row's transfer; total -1 when unknown. The first
    // report of a transfer runs a tick at once and starts the timer.
    void Progress(int row, int64_t total, int64_t done);
    // The running row's transfer ended; returns the next one to run.
    std::optional<TransferStart> Finished(int row, TransferEnd end);
    std::optional<TransferStart> Finished(int row, bool complete) {
        return Finished(row, complete ? TransferEnd::kComplete : TransferEnd::kFailed);
    }
    // The timer: the running row's bar and text.
    void Tick();

    int RowCount() const { return int(rows_.size()); }
    const TaskRow& Row(int row) const { return rows_.at(size_t(row - 1)); }
    int Position() const { return position_; }
    bool Busy() const { return busy_; }
    // 0 stopped, else the tick interval in ms.
    int TimerInterval() const { return timer_interval_; }

private:
    TransferStart StartAt(int row);
    TaskRow* Running(int row);
    std::string ClaimName(const std::string& folder, const std::string& url, const std::string& file_name);

    std::vector<TaskRow> rows_;
    std::string folder_;
    // Target paths (case folded) given out so far, with the song's address.
    std::map<std::string, std::string> claims_;
    int position_ = 0;
    bool busy_ = false;
    int timer_interval_ = 0;
    bool reported_ = false;
    int64_t total_ = -1;
    int64_t done_ = 0;
    int64_t previous_done_ = 0;
    int64_t speed_ = 0;
};

}  // namespace quavio::fetchdock
