// Samples from a thread of its own how long a window takes to answer a
// message: SendMessageTimeout(WM_NULL) every 20 ms, as a user's input would
// wait. A window thread that waits on the network shows up as a long answer.
//
//   test::ResponsivenessProbe probe(window);
//   ... the path under test, pumping messages as a message loop would ...
//   EXPECT_LT(probe.Stop(), 100u);
#pragma once
#include <windows.h>

#include <atomic>
#include <thread>

namespace quavio::test {

class ResponsivenessProbe {
public:
    explicit ResponsivenessProbe(HWND window)
        : window_(window), started_(GetTickCount()), thread_([this] { Run(); }) {}
    ~ResponsivenessProbe() { Stop(); }
    ResponsivenessProbe(const ResponsivenessProbe&) = delete;
    ResponsivenessProbe& operator=(const ResponsivenessProbe&) = delete;

    // Ends the sampling; the longest answer in milliseconds (a message that
    // got no answer within 5 s counts as 5000).
    DWORD Stop() {
        stop_ = true;
        // A sample may be on its way to this very thread: answer it while
        // the sampling ends.
        while (!finished_) {
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // runs sent messages
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
        }
        if (thread_.joinable()) thread_.join();
        return longest_;
    }
    int samples() const { return samples_; }
    // When the longest answer was asked for, in ms after the probe started.
    DWORD longest_at() const { return longest_at_; }

private:
    void Run() {
        while (!stop_) {
            const DWORD start = GetTickCount();
            DWORD_PTR answer = 0;
            const bool answered =
                SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer) != 0;
            const DWORD took = answered ? GetTickCount() - start : 5000;
            if (took > longest_) {
                longest_ = took;
                longest_at_ = start - started_;
            }
            ++samples_;
            Sleep(20);
        }
        finished_ = true;
    }

    HWND window_;
    DWORD started_;
    std::atomic<DWORD> longest_at_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<DWORD> longest_{0};
    std::atomic<int> samples_{0};
    std::thread thread_;
};

}  // namespace quavio::test
