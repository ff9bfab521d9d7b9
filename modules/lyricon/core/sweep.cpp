#include "modules/lyricon/core/sweep.h"

#include <utility>

namespace quavio::lyricon {

const char* const kProductName = "Quavio";
const char* const kCreditLine = "Quavio 桌面歌词 · Quavio 开发组";

namespace {
const std::string kEmpty;
}

const std::string& Sweep::TextOf(int64_t row) const {
    if (row < 0 || row >= int64_t(table_.size())) return kEmpty;
    return table_[size_t(row)].text;
}

int32_t Sweep::StartOf(int64_t row) const {
    if (row < 0 || row >= int64_t(table_.size())) return 0;
    return table_[size_t(row)].start_ms;
}

void Sweep::StopTimers() {
    port_.SetTimer(0, 0);
    port_.SetTimer(1, 0);
}

void Sweep::StartTimer(int w) {
    started_[w] = port_.NowMs();
    port_.SetTimer(w, interval_);
}

// A line still being swept when the next one starts is shown fully sung.
void Sweep::Finish(int w) {
    int s = step_[w];
    if (s < 1 || s > 100) return;
    step_[w] = 0;
    port_.SetTimer(w, 0);
    if (s < 50 && !TextOf(next_ - 1).empty()) port_.ShowLine(1 - w, TextOf(next_ - 1), 0);
    if (!TextOf(swept_row_[w]).empty()) port_.ShowLine(w, TextOf(swept_row_[w]), 100);
}

void Sweep::Load(LineTable table) {
    StopTimers();
    step_[0] = step_[1] = 0;
    next_ = 0;
    table_ = std::move(table);
}

void Sweep::SetPosition(int32_t position, bool resync) {
    const int rows = int(table_.size());
    if (resync) {
        next_ = 0;
        for (int k = 0; k < rows; ++k) {
            if (StartOf(k) <= position && (k == rows - 1 || position < StartOf(k + 1))) {
                next_ = k;
                break;
            }
        }
        StopTimers();
        step_[0] = step_[1] = 0;
        if (!TextOf(next_ - 1).empty() || !TextOf(next_).empty()) {
            port_.ShowLine(0, TextOf(next_ - 1), 0);
            port_.ShowLine(1, TextOf(next_), 0);
        }
        alternate_ = 1;
    }
    if (next_ >= rows || position < StartOf(next_)) return;
    ++next_;
    interval_ = SweepInterval(StartOf(next_ - 1), StartOf(next_));
    int w = alternate_ == 2 ? 1 : 0;
    alternate_ = w == 1 ? 1 : 2;
    running_ = w + 1;
    Finish(1 - w);
    step_[w] = 0;
    StartTimer(w);
}

void Sweep::Tick(int w) {
    w &= 1;
    int& s = step_[w];
    const int before = s;
    if (before == 0) swept_row_[w] = next_ - 1;
    // The step the clock has reached, and at least the next one.
    int target = before + 1;
    if (interval_ > 0) {
        int64_t reached = (port_.NowMs() - started_[w]) / interval_;
        if (reached > target) target = reached > 101 ? 101 : int(reached);
    }
    s = target;
    if (s == 1) return;  // the first step only picks the row
    if (before < 50 && s >= 50 && !TextOf(next_).empty()) port_.ShowLine(1 - w, TextOf(next_), 0);
    if (s > 100) {
        s = 0;
        port_.SetTimer(w, 0);
        if (before < 100 && !TextOf(swept_row_[w]).empty()) port_.ShowLine(w, TextOf(swept_row_[w]), 100);
        return;
    }
    if (s == 50) return;  // this window rests while the other changes
    if (!TextOf(swept_row_[w]).empty()) port_.ShowLine(w, TextOf(swept_row_[w]), s);
}

void Sweep::Pause() {
    StopTimers();
    if (paused_at_ < 0) paused_at_ = port_.NowMs();
}

void Sweep::Resume() {
    int w = running_ == 1 ? 0 : 1;
    int64_t now = port_.NowMs();
    // The paused time does not count towards the steps.
    if (paused_at_ >= 0) {
        started_[0] += now - paused_at_;
        started_[1] += now - paused_at_;
    }
    paused_at_ = -1;
    // A sweep that had ended starts over.
    if (step_[w] == 0) started_[w] = now;
    port_.SetTimer(w, interval_);
}

void Sweep::Shift(int32_t delta) {
    for (auto& row : table_) {
        int64_t t = int64_t(row.start_ms) + delta;
        row.start_ms = t < 0 ? 0 : t > INT32_MAX ? INT32_MAX : int32_t(t);
    }
}

IdleDisplay IdleAfterLoad(size_t rows, const std::string& prompt, const std::string& first_row) {
    IdleDisplay d;
    if (rows < 3) {
        d.text[0] = prompt.empty() ? kProductName : prompt;
        d.text[1] = kCreditLine;
    } else if (!prompt.empty()) {
        d.text[0] = prompt;
        d.text[1] = std::string(kProductName) + " " + kCreditLine;
    } else {
        d.keep[0] = true;
        d.text[1] = first_row;
    }
    return d;
}

IdleDisplay IdleAtStart(const std::string& prompt) {
    IdleDisplay d;
    d.text[1] = kCreditLine;
    if (!prompt.empty()) {
        d.text[0] = prompt;
    } else {
        d.text[0] = kProductName;
        d.percent[1] = 100;
    }
    return d;
}

}  // namespace quavio::lyricon
