// The line sweep: which line the play position selects, and how each line
// is highlighted step by step on one of the two line windows while the other
// already shows the next line. The windows and the two timers are behind a
// port, so the whole machine runs without Windows. Platform-free.
#pragma once
#include <stdint.h>

#include <string>

#include "modules/lyricon/core/lyrics_text.h"

namespace quavio::lyricon {

class SweepPort {
public:
    virtual ~SweepPort() = default;
    // Line window 0 or 1 shows the text, highlighted to percent.
    virtual void ShowLine(int window, const std::string& text, int percent) = 0;
    // Timer 0 sweeps line window 0, timer 1 line window 1; 0 ms stops it.
    // A timer may tick later than asked (the system's floor is 10 ms).
    virtual void SetTimer(int timer, int interval_ms) = 0;
    // A monotonic clock in milliseconds.
    virtual int64_t NowMs() = 0;
};

// Milliseconds the timing buttons move every line by.
constexpr int32_t kTimingStepMs = 500;

class Sweep {
public:
    explicit Sweep(SweepPort& port) : port_(port) {}

    // New song: the table replaces the old one, both timers stop and the
    // counts start over. Interval, running timer and alternation stay.
    void Load(LineTable table);
    // Play position in ms; resync after a seek. Starts at most one line;
    // a sweep still running on the other window ends (fully sung) then.
    void SetPosition(int32_t position_ms, bool resync);
    // One tick of timer w (0 or 1). Steps follow the clock: a late tick
    // moves on by as many steps as their intervals have passed, so a sweep
    // ends in time whatever the timer's floor.
    void Tick(int w);
    void Pause();
    void Resume();
    // Every line later (positive) or earlier (negative); never below 0.
    void Shift(int32_t delta_ms);

    const LineTable& table() const { return table_; }
    // The row's text and start, empty and 0 outside the table.
    const std::string& TextOf(int64_t row) const;
    int32_t StartOf(int64_t row) const;

    int next_line() const { return next_; }
    int step(int w) const { return step_[w & 1]; }
    int interval() const { return interval_; }
    int running_timer() const { return running_; }

private:
    void StopTimers();
    void StartTimer(int w);
    void Finish(int w);

    SweepPort& port_;
    LineTable table_;
    int next_ = 0;             // lines started so far; N - 1 is being swept
    int step_[2] = {0, 0};
    int swept_row_[2] = {0, 0};
    int64_t started_[2] = {0, 0};  // clock time of step 0 of each window's sweep
    int64_t paused_at_ = -1;
    int interval_ = 0;
    int running_ = 0;          // 1 or 2: the timer that got the last line
    int alternate_ = 0;        // 2: the next line goes to timer 2
};

// What the two windows show when there are no lines to sweep yet. An empty
// window text with keep set means "leave the window as it is".
struct IdleDisplay {
    std::string text[2];
    int percent[2] = {0, 0};
    bool keep[2] = {false, false};
};

extern const char* const kProductName;  // "Quavio"
extern const char* const kCreditLine;

// After loading a table of rows lines whose first row reads first_row.
IdleDisplay IdleAfterLoad(size_t rows, const std::string& prompt, const std::string& first_row);
// When the host window is created.
IdleDisplay IdleAtStart(const std::string& prompt);

}  // namespace quavio::lyricon
