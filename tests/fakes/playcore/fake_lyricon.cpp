// Fake Lyricon.dll: records every call; its host window records WM_CLOSE.
// fake_lyricon_send(code) reports a toolbar code through the stored callback;
// fake_lyricon_thread() tells the thread of the last 解析歌词 call.
#include <stdint.h>

#include "common/callthunk.h"
#include "tests/fakes/playcore/fake_log.h"

using quavio::fakes::LogLine;
using quavio::fakes::Text;

namespace {

// Shared by all the exports below. The parse thread stays 0 until LyrParse has been called.
struct State {
    HWND host = nullptr;
    const void* callback = nullptr;
    DWORD parse_thread = 0;
} g;

// The close is logged before the window goes, so a test can see from the log that the host was
// asked to close.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        LogLine("Lyricon host WM_CLOSE");
        DestroyWindow(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

extern "C" {

// The first call creates a hidden popup; later calls return the same handle but replace the
// callback. The owner is not used: the window is created without one.
HWND __stdcall LyrInit(HWND owner, const void* callback) {
    LogLine("Lyricon_初始化");
    if (!g.host) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = quavio::fakes::ThisModule();
        wc.lpszClassName = "PlaycoreFakeLyriconHost";
        RegisterClassA(&wc);
        g.host = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, wc.hInstance, nullptr);
    }
    g.callback = callback;
    return g.host;
}

void __stdcall LyrShow(int32_t visible) { LogLine("Lyricon_隐藏歌词 " + std::to_string(visible)); }

// Returns 1 once LyrInit has created the host window, and 0 before that.
int32_t __stdcall LyrPlayState(int32_t playing) {
    LogLine("Lyricon_播放按钮状态 " + std::to_string(playing));
    return g.host ? 1 : 0;
}

void __stdcall LyrParse(const char* path, const char* title, const char* hash, const char* length) {
    // Taken on the calling thread, so FakeParseThread shows whether the program parsed on a worker
    // or on its window thread.
    g.parse_thread = GetCurrentThreadId();
    LogLine("Lyricon_解析歌词 " + Text(path) + "|" + Text(title) + "|" + Text(hash) + "|" + Text(length));
}

void __stdcall LyrSet(int32_t ms, int32_t resync) {
    LogLine("Lyricon_设置歌词 " + std::to_string(ms) + " " + std::to_string(resync));
}

void __stdcall LyrLock(int32_t lock) { LogLine("Lyricon_锁定解锁歌词 " + std::to_string(lock)); }

void __stdcall LyrFont() { LogLine("Lyricon_设置字体"); }
void __stdcall LyrColours() { LogLine("Lyricon_设置歌词颜色"); }

DWORD __stdcall FakeParseThread() { return g.parse_thread; }

// LyrInit must have stored the callback first. It is called as stdcall with one argument, on the
// caller's own thread, and has finished when this returns.
void __stdcall FakeSend(int32_t code) {
    int32_t args[1] = {code};
    quavio::CallStdcall(g.callback, args, 1);
}

}  // extern "C"
