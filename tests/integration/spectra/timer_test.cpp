// Spectra's feeding timer through the exports: the id it got is the one
// stopped, also for a timer started before any window was given, and none
// outlives the module or its window. Each case loads the module afresh.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

using CallFn = int32_t(__stdcall*)(HWND, const char*, uint32_t, const char*, int32_t, const char*);
using VoidFn = void(__stdcall*)();

// Timer messages that reach this thread within the time, for the window
// (nullptr: thread timers). They are taken off the queue, never dispatched:
// after an unload their procedure is gone.
int TimerMessages(HWND window, DWORD ms) {
    int seen = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_TIMER) {
                if (msg.hwnd == window) ++seen;
                continue;
            }
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return seen;
}

class SpectraTimer : public ::testing::Test {
protected:
    void SetUp() override {
        spectra_ = LoadLibraryA("Spectra.dll");
        ASSERT_TRUE(spectra_);
        call_ = reinterpret_cast<CallFn>(GetProcAddress(spectra_, "dll_统一调用接口"));
        start_ = reinterpret_cast<VoidFn>(GetProcAddress(spectra_, "dll_创建时钟"));
        stop_ = reinterpret_cast<VoidFn>(GetProcAddress(spectra_, "dll_销毁时钟"));
        ASSERT_TRUE(call_ && start_ && stop_);
        host_ = CreateWindowExW(0, L"STATIC", L"SpectraTimerHost", WS_POPUP, 0, 0, 640, 160, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_TRUE(host_);
    }
    void TearDown() override {
        Unload();
        if (IsWindow(host_)) DestroyWindow(host_);
    }
    void Unload() {
        if (spectra_) FreeLibrary(spectra_);
        spectra_ = nullptr;
    }

    HMODULE spectra_ = nullptr;
    CallFn call_ = nullptr;
    VoidFn start_ = nullptr, stop_ = nullptr;
    HWND host_ = nullptr;
};

TEST_F(SpectraTimer, AThreadTimerStartedBeforeAnyWindowStops) {
    start_();
    start_();  // a second start replaces the first
    EXPECT_GT(TimerMessages(nullptr, 150), 0);
    stop_();
    TimerMessages(nullptr, 40);  // one may have been queued already
    EXPECT_EQ(TimerMessages(nullptr, 200), 0);
}

TEST_F(SpectraTimer, NoTimerOutlivesTheModule) {
    start_();  // a thread timer
    Unload();
    TimerMessages(nullptr, 40);
    EXPECT_EQ(TimerMessages(nullptr, 200), 0);
}

TEST_F(SpectraTimer, NoWindowTimerOutlivesTheModule) {
    ASSERT_EQ(call_(host_, "接口_频谱", 0, "", 10, "300"), 0);
    EXPECT_GT(TimerMessages(host_, 150), 0);
    Unload();
    TimerMessages(host_, 40);
    EXPECT_EQ(TimerMessages(host_, 200), 0);
}

TEST_F(SpectraTimer, TheThreadTimerEndsWithTheControlsWindow) {
    start_();  // before the window: a thread timer
    ASSERT_EQ(call_(host_, "别的命令", 0, "", 0, "0"), 0);
    ASSERT_EQ(call_(host_, "接口_频谱", 0, "", 10, "300"), 0);  // now on the window
    EXPECT_EQ(TimerMessages(nullptr, 150), 0) << "the thread timer was replaced";
    DestroyWindow(host_);
    TimerMessages(host_, 40);
    EXPECT_EQ(TimerMessages(host_, 200), 0);
}

}  // namespace
