// Reading the log the fake modules write beside themselves.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "common/paths.h"

namespace quavio::test {

// Lets a test clear the log in the fakes folder, read it back as lines and wait for it to grow. A
// test clears first, so that lines left by an earlier one don't count; a log that can't be opened
// reads as empty. The wait polls the file and runs the calling thread's messages between reads.
inline std::string FakesFolder() { return ProgramFolder() + "\\shell-fakes"; }
inline std::string FakeLogPath() { return FakesFolder() + "\\fake-calls.log"; }

inline void ClearFakeLog() { DeleteFileA(FakeLogPath().c_str()); }

inline std::vector<std::string> FakeLog() {
    std::vector<std::string> lines;
    HANDLE f = CreateFileA(FakeLogPath().c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return lines;
    std::string all;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n > 0) all.append(buf, n);
    CloseHandle(f);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find("\r\n", start);
        // A last line without a line end is kept, and a closing "\r\n" adds no empty one: "a\r\nb"
        // and "a\r\nb\r\n" both give a and b.
        if (end == std::string::npos) end = all.size();
        lines.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Runs the messages already queued for this thread.
inline void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Pumps this thread's messages until the log has `count` lines or 10 s pass.
inline std::vector<std::string> WaitForFakeLog(size_t count) {
    const DWORD deadline = GetTickCount() + 10000;
    for (;;) {
        std::vector<std::string> lines = FakeLog();
        // The signed difference stays right when the tick count wraps to zero. On timeout the
        // shorter list is returned, so callers must check it.
        if (lines.size() >= count || static_cast<int32_t>(GetTickCount() - deadline) > 0) return lines;
        PumpPending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace quavio::test
