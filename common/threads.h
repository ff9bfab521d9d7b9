// Calling host callbacks by address and starting worker threads.
//
// Workers are never terminated: each kind of worker has a LatestWorker
// (common/latest_worker.h), where the newest request wins and KillThread
// only supersedes the running one.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "common/latest_worker.h"
#include "common/win_handle.h"

namespace quavio {

// Calls a __stdcall subroutine with ten 32-bit arguments (missing ones 0); a
// subroutine that takes fewer uses the first ones. The stack is restored
// whatever the callee pops. A null address does nothing.
void CallSubPtr(const void* sub, int32_t a1 = 0, int32_t a2 = 0, int32_t a3 = 0, int32_t a4 = 0, int32_t a5 = 0,
                int32_t a6 = 0, int32_t a7 = 0, int32_t a8 = 0, int32_t a9 = 0, int32_t a10 = 0);

// One argument of StartThreadArgs: an integer, or a text that the thread gets
// as a pointer to its own copy, freed after the subroutine returns.
class ThreadArg {
public:
    ThreadArg(int32_t value) : value_(value) {}
    ThreadArg(const char* text) : is_text_(true), text_(text ? text : "") {}
    ThreadArg(const std::string& text) : is_text_(true), text_(text) {}

private:
    friend struct ThreadRecord;
    bool is_text_ = false;
    int32_t value_ = 0;
    std::string text_;
};

// Runs the __stdcall subroutine on a new thread with up to five arguments
// (missing ones 0). Empty handle when the thread cannot start.
ScopedHandle StartThreadArgs(const void* sub, std::initializer_list<ThreadArg> args = {});

// A thread on a procedure and parameter, or on a function object.
ScopedHandle StartThread(LPTHREAD_START_ROUTINE proc, void* param = nullptr, DWORD* thread_id = nullptr);
ScopedHandle StartThread(std::function<void()> fn);

// The module (the DLL, or the program) this code is linked into; no
// reference is taken.
HMODULE ThisModule();

// A thread on a function object that holds a reference to the module this
// code is linked into (the DLL, or the program) until it returns, so the
// module's code and state stay loaded under it through a FreeLibrary.
ScopedHandle StartModuleThread(std::function<void()> fn);
// The same as a LatestWorker launcher: true when the thread started.
bool LaunchModuleThread(std::function<void()> fn);

// 1 running, -1 for a closed or invalid handle, else the wait result (0 ended).
int ThreadRunning(HANDLE thread);

// True when four bytes at the address can be read (a usable callback address).
bool IsReadablePtr(const void* address);

}  // namespace quavio
