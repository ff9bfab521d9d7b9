// Timer on the calling (window) thread: on_tick every interval milliseconds;
// an interval of 0 stops it. The interval can change at any time.
#pragma once
#include <windows.h>

#include <functional>

namespace quavio::forms {

class Timer {
public:
    Timer();
    explicit Timer(std::function<void()> tick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetInterval(int milliseconds);
    int Interval() const { return interval_; }
    bool IsRunning() const { return interval_ > 0; }
    void Stop() { SetInterval(0); }

    std::function<void()> on_tick;

    // Runs one tick now (tests drive timers by hand this way).
    void Fire();

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
    int interval_ = 0;
    UINT_PTR id_ = 0;
};

}  // namespace quavio::forms
