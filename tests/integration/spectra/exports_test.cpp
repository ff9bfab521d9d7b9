// Spectra.dll through its exports, with the real engine on the no-sound
// device and its clock stepped by hand: a tone in one FFT bin must raise the
// bar of that bin. The frames are read back from the control itself.
#include <windows.h>

#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bass/bass_api.h"
#include "tests/support/capture/window_capture.h"

namespace {

using CallFn = int32_t(__stdcall*)(HWND, const char*, uint32_t, const char*, int32_t, const char*);
using VoidFn = void(__stdcall*)();
using MoveFn = void(__stdcall*)(int32_t, int32_t, int32_t, int32_t, int32_t);

struct Engine {
    HMODULE dll = LoadLibraryA("bass.dll");
    template <class F>
    F Get(const char* name) {
        return reinterpret_cast<F>(GetProcAddress(dll, name));
    }
};

using quavio::test::CaptureClient;
using quavio::test::Frame;

bool IsBlue(uint32_t c) { return (c & 0xFF) > 180 && ((c >> 16) & 0xFF) < 90; }
bool IsRed(uint32_t c) { return ((c >> 16) & 0xFF) > 180 && (c & 0xFF) < 90; }

// Height of bar i (1-based) from its outline's left edge; 0 when not drawn.
int BarHeight(const Frame& f, int i) {
    int x = 1 + (i - 1) * 7;
    for (int y = 0; y < f.height; ++y)
        if (IsBlue(f.At(x + 2, y))) return f.height - y;
    return 0;
}

int PeakBar(const Frame& f, int bars) {
    int best = 1;
    for (int i = 1; i <= bars; ++i)
        if (BarHeight(f, i) > BarHeight(f, best)) best = i;
    return best;
}

// Pumps the host's messages (the module's timer) until the condition holds
// or the time is up; the frames themselves do not depend on the time.
template <class P>
bool PumpUntil(P done, DWORD limit_ms = 5000) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < limit_ms) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return false;
}

class SpectraExports : public ::testing::Test {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput in;
        Gdiplus::GdiplusStartup(&gdiplus_, &in, nullptr);
        ASSERT_TRUE(engine_.dll);
        engine_.Get<decltype(&BASS_TestManualClock)>("BASS_TestManualClock")(1);
        ASSERT_TRUE(engine_.Get<decltype(&BASS_Init)>("BASS_Init")(0, 44100, 0, nullptr, nullptr));
        spectra_ = LoadLibraryA("Spectra.dll");
        ASSERT_TRUE(spectra_);
        call_ = reinterpret_cast<CallFn>(GetProcAddress(spectra_, "dll_统一调用接口"));
        start_ = reinterpret_cast<VoidFn>(GetProcAddress(spectra_, "dll_创建时钟"));
        stop_ = reinterpret_cast<VoidFn>(GetProcAddress(spectra_, "dll_销毁时钟"));
        move_ = reinterpret_cast<MoveFn>(GetProcAddress(spectra_, "dll_统一移动窗口"));
        ASSERT_TRUE(call_ && start_ && stop_ && move_);
        host_ = CreateWindowExW(0, L"STATIC", L"SpectraHost", WS_POPUP | WS_VISIBLE, 40, 40, 640, 160, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_TRUE(host_);
    }
    void TearDown() override {
        if (stop_) stop_();
        if (host_) DestroyWindow(host_);
        engine_.Get<decltype(&BASS_Free)>("BASS_Free")();
        Gdiplus::GdiplusShutdown(gdiplus_);
    }
    uint32_t PlayTone(const char* file) {
        auto create = engine_.Get<decltype(&BASS_StreamCreateFile)>("BASS_StreamCreateFile");
        uint32_t h = create(0, file, 0, 0, 0);
        EXPECT_NE(h, 0u) << file;
        engine_.Get<decltype(&BASS_ChannelPlay)>("BASS_ChannelPlay")(h, 1);
        engine_.Get<decltype(&BASS_TestStepClock)>("BASS_TestStepClock")(300);
        return h;
    }
    HWND Control() const { return GetWindow(host_, GW_CHILD); }

    ULONG_PTR gdiplus_ = 0;
    Engine engine_;
    HMODULE spectra_ = nullptr;
    CallFn call_ = nullptr;
    VoidFn start_ = nullptr, stop_ = nullptr;
    MoveFn move_ = nullptr;
    HWND host_ = nullptr;
};

TEST_F(SpectraExports, ToneRaisesItsBarAndTheTimerFeedsTheControl) {
    uint32_t low = PlayTone("bin16.wav");
    // Another command only stores the window and the channel.
    EXPECT_EQ(call_(host_, "别的命令", low, "", 20, "600"), 0);
    EXPECT_EQ(Control(), nullptr);
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(Control(), nullptr);

    EXPECT_EQ(call_(host_, "接口_频谱", low, "", 20, "600"), 0);
    HWND bars = Control();
    ASSERT_TRUE(bars);
    RECT r;
    GetWindowRect(bars, &r);
    MapWindowPoints(HWND_DESKTOP, host_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 6);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 100);

    // Bin 16 feeds bar 17 (value i feeds bar i, counting from 1).
    ASSERT_TRUE(PumpUntil([&] { return BarHeight(CaptureClient(bars), 17) >= 40; })) << BarHeight(CaptureClient(bars), 17);
    Frame f = CaptureClient(bars);
    EXPECT_EQ(PeakBar(f, 86), 17);
    EXPECT_LE(BarHeight(f, 17), 70);
    EXPECT_LT(BarHeight(f, 16), BarHeight(f, 17));
    EXPECT_LT(BarHeight(f, 18), BarHeight(f, 17));
    EXPECT_LE(BarHeight(f, 5), 2);
    EXPECT_LE(BarHeight(f, 60), 2);
    // The cap sits above the bar.
    int cap_row = -1;
    for (int y = 0; y < f.height; ++y)
        if (IsRed(f.At(1 + 16 * 7 + 2, y))) { cap_row = y; break; }
    EXPECT_GE(cap_row, 0);
    EXPECT_LE(cap_row, f.height - BarHeight(f, 17));
    quavio::test::SaveScreenPng(host_, L"spectra-bars.png");

    // A new channel through another command: the peak moves to bar 41.
    uint32_t high = PlayTone("bin40.wav");
    EXPECT_EQ(call_(host_, "换台", high, "", 0, "0"), 0);
    ASSERT_TRUE(PumpUntil([&] {
        Frame g = CaptureClient(bars);
        return PeakBar(g, 86) == 41 && BarHeight(g, 17) <= 2;
    }));
    // The other command made no second control: the host holds the one.
    EXPECT_EQ(Control(), bars);
    EXPECT_EQ(GetWindow(bars, GW_HWNDNEXT), nullptr);

    // Stopped, the last frame stays; started again, frames change (the
    // bars fall and rise against the unchanged spectrum).
    stop_();
    PumpUntil([] { return false; }, 60);
    Frame held = CaptureClient(bars);
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(CaptureClient(bars) == held);
    start_();
    EXPECT_TRUE(PumpUntil([&] { return !(CaptureClient(bars) == held); }));

    // A stopped channel gives no data: frames are skipped.
    engine_.Get<decltype(&BASS_ChannelStop)>("BASS_ChannelStop")(high);
    PumpUntil([] { return false; }, 60);
    held = CaptureClient(bars);
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(CaptureClient(bars) == held);

    // Moving keeps left and height.
    move_(1, 44, 3, 500, 5);
    GetWindowRect(bars, &r);
    MapWindowPoints(HWND_DESKTOP, host_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 6);
    EXPECT_EQ(r.top, 44);
    EXPECT_EQ(r.right - r.left, 500);
    EXPECT_EQ(r.bottom - r.top, 100);
}

}  // namespace
