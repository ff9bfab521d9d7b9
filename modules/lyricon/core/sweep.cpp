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
    if (alternate_ == 2) {
        alternate_ = 1;
        port_.SetTimer(1, interval_);
        running_ = 2;
    } else {
        alternate_ = 2;
        port_.SetTimer(0, interval_);
        running_ = 1;
    }
}

void Sweep::Tick(int w) {
    w &= 1;
    int& s = step_[w];
    ++s;
    if (s == 1) {
        swept_row_[w] = next_ - 1;
        return;
    }
    if (s > 100) {
        s = 0;
        port_.SetTimer(w, 0);
        return;
    }
    if (s == 50) {
        if (!TextOf(next_).empty()) port_.ShowLine(1 - w, TextOf(next_), 0);
        return;
    }
    if (!TextOf(swept_row_[w]).empty()) port_.ShowLine(w, TextOf(swept_row_[w]), s);
}

void Sweep::Pause() { StopTimers(); }

void Sweep::Resume() { port_.SetTimer(running_ == 1 ? 0 : 1, interval_); }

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
