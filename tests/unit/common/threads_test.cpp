#include "common/threads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quavio {
namespace {

int32_t g_sum = 0;
std::string g_text;

void __stdcall One(int32_t a) { g_sum = a; }
void __stdcall Three(int32_t a, int32_t b, int32_t c) { g_sum = a * 100 + b * 10 + c; }
void __stdcall Ten(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                   int32_t a8, int32_t a9, int32_t a10) {
    g_sum = a1 + a2 + a3 + a4 + a5 + a6 + a7 + a8 + a9 + a10 * 1000;
}
void __cdecl CdeclTwo(int32_t a, int32_t b) { g_sum = a - b; }

TEST(CallSubPtr, CalleesOfAnyArityLeaveTheStackIntact) {
    volatile int32_t canary = 0x1234567;
    for (int i = 0; i < 20000; ++i) {
        CallSubPtr(reinterpret_cast<const void*>(&One), i);
        ASSERT_EQ(g_sum, i);
        CallSubPtr(reinterpret_cast<const void*>(&Three), 1, 2, 3, 99, 99);
        ASSERT_EQ(g_sum, 123);
        CallSubPtr(reinterpret_cast<const void*>(&Ten), 1, 1, 1, 1, 1, 1, 1, 1, 1, 7);
        ASSERT_EQ(g_sum, 7009);
        CallSubPtr(reinterpret_cast<const void*>(&CdeclTwo), 9, 4);
        ASSERT_EQ(g_sum, 5);
    }
    EXPECT_EQ(canary, 0x1234567);
    CallSubPtr(nullptr, 1);  // nothing to call
}

HANDLE g_done = nullptr;
int32_t g_args[5];

void __stdcall Worker(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
    g_args[0] = a;
    g_args[1] = b;
    g_args[2] = c;
    g_args[3] = d;
    g_args[4] = e;
    SetEvent(g_done);
}

void __stdcall TextWorker(const char* title, int32_t n) {
    g_text = std::string(title) + ":" + std::to_string(n);
    SetEvent(g_done);
}

TEST(StartThreadArgs, MissingArgumentsAreZeroAndTextsAreOwnedCopies) {
    g_done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    {
        ScopedHandle t = StartThreadArgs(reinterpret_cast<const void*>(&Worker), {7, 8});
        ASSERT_TRUE(t);
        ASSERT_EQ(WaitForSingleObject(g_done, 10000), WAIT_OBJECT_0);
        EXPECT_EQ(g_args[0], 7);
        EXPECT_EQ(g_args[1], 8);
        EXPECT_EQ(g_args[2] | g_args[3] | g_args[4], 0);
        WaitForSingleObject(t.get(), 10000);
    }
    {
        std::string title = "晴天";
        ScopedHandle t = StartThreadArgs(reinterpret_cast<const void*>(&TextWorker), {title, 3});
        title.assign("overwritten before the thread reads it");
        ASSERT_EQ(WaitForSingleObject(g_done, 10000), WAIT_OBJECT_0);
        EXPECT_EQ(g_text, "晴天:3");
        WaitForSingleObject(t.get(), 10000);
    }
    EXPECT_FALSE(StartThreadArgs(nullptr, {1}));
    CloseHandle(g_done);
}

TEST(ThreadRunning, RunningEndedAndBadHandles) {
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ScopedHandle t = StartThread([go] { WaitForSingleObject(go, 10000); });
    ASSERT_TRUE(t);
    EXPECT_EQ(ThreadRunning(t.get()), 1);
    SetEvent(go);
    WaitForSingleObject(t.get(), 10000);
    EXPECT_EQ(ThreadRunning(t.get()), 0);
    HANDLE closed = t.release();
    CloseHandle(closed);
    EXPECT_EQ(ThreadRunning(closed), -1);
    EXPECT_EQ(ThreadRunning(nullptr), -1);
    CloseHandle(go);
}

// A worker's result reaches the window thread as a message tagged with its
// generation; the window applies only the current one.
constexpr UINT kResult = WM_APP + 1;
LatestWorker g_search;
std::vector<int> g_applied;

LRESULT CALLBACK ResultWindow(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kResult) {
        if (g_search.IsCurrent(static_cast<uint32_t>(wp))) g_applied.push_back(static_cast<int>(lp));
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

TEST(LatestWorker, ASupersededWorkersResultIsDropped) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ResultWindow;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CommonResultWindow";
    RegisterClassA(&wc);
    HWND w = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);

    HANDLE release_old = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    auto start = [&](int result, bool wait_first) {
        uint32_t gen = g_search.Begin();
        return StartThread([=] {
            if (wait_first) WaitForSingleObject(release_old, 10000);
            PostMessageA(w, kResult, gen, result);
        });
    };
    ScopedHandle old_worker = start(1, true);
    KillThread(g_search);  // returns at once; the worker keeps running
    EXPECT_EQ(ThreadRunning(old_worker.get()), 1);
    ScopedHandle new_worker = start(2, false);
    WaitForSingleObject(new_worker.get(), 10000);
    SetEvent(release_old);
    WaitForSingleObject(old_worker.get(), 10000);
    MSG m;
    while (PeekMessageA(&m, w, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    EXPECT_EQ(g_applied, std::vector<int>{2});
    DestroyWindow(w);
    CloseHandle(release_old);
}

TEST(IsReadablePtr, TellsReadableMemory) {
    int local = 0;
    EXPECT_FALSE(IsReadablePtr(nullptr));
    EXPECT_TRUE(IsReadablePtr(&local));
    EXPECT_TRUE(IsReadablePtr(reinterpret_cast<const void*>(&One)));
    void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    EXPECT_FALSE(IsReadablePtr(page));
    VirtualFree(page, 0, MEM_RELEASE);
    EXPECT_FALSE(IsReadablePtr(page));
}

}  // namespace
}  // namespace quavio
