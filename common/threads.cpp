#include "common/threads.h"

#include <memory>
#include <vector>

#include "common/callthunk.h"

namespace quavio {

void CallSubPtr(const void* sub, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                int32_t a7, int32_t a8, int32_t a9, int32_t a10) {
    if (!sub) return;
    const int32_t args[10] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
    CallStdcall(sub, args, 10);
}

// What crosses to the new thread; the thread owns and frees it.
struct ThreadRecord {
    const void* sub = nullptr;
    std::vector<std::string> texts;
    int32_t values[5] = {0, 0, 0, 0, 0};

    ThreadRecord(const void* s, std::initializer_list<ThreadArg> args) : sub(s) {
        texts.reserve(5);
        int i = 0;
        for (const auto& a : args) {
            if (i == 5) break;
            if (a.is_text_) {
                texts.push_back(a.text_);
                values[i] = static_cast<int32_t>(reinterpret_cast<intptr_t>(texts.back().c_str()));
            } else {
                values[i] = a.value_;
            }
            ++i;
        }
    }
};

namespace {

DWORD WINAPI RecordEntry(void* param) {
    std::unique_ptr<ThreadRecord> rec(static_cast<ThreadRecord*>(param));
    CallStdcall(rec->sub, rec->values, 5);
    return 0;
}

DWORD WINAPI FunctionEntry(void* param) {
    std::unique_ptr<std::function<void()>> fn(static_cast<std::function<void()>*>(param));
    (*fn)();
    return 0;
}

struct ModuleThread {
    std::function<void()> fn;
    HMODULE module;
};

DWORD WINAPI ModuleThreadEntry(void* param) {
    HMODULE module = nullptr;
    {
        std::unique_ptr<ModuleThread> t(static_cast<ModuleThread*>(param));
        module = t->module;
        t->fn();
    }
    // The function object is gone before the reference: its code may be
    // the module's last.
    FreeLibraryAndExitThread(module, 0);
}

}  // namespace

HMODULE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

ScopedHandle StartModuleThread(std::function<void()> fn) {
    if (!fn) return ScopedHandle();
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&ModuleThreadEntry),
                            &module))
        return ScopedHandle();
    auto owned = std::make_unique<ModuleThread>(ModuleThread{std::move(fn), module});
    DWORD id = 0;
    HANDLE h = CreateThread(nullptr, 0, ModuleThreadEntry, owned.get(), 0, &id);
    if (!h) {
        FreeLibrary(module);
        return ScopedHandle();
    }
    owned.release();
    return ScopedHandle(h);
}

bool LaunchModuleThread(std::function<void()> fn) { return static_cast<bool>(StartModuleThread(std::move(fn))); }

ScopedHandle StartThreadArgs(const void* sub, std::initializer_list<ThreadArg> args) {
    if (!sub) return ScopedHandle();
    auto rec = std::make_unique<ThreadRecord>(sub, args);
    DWORD id = 0;
    HANDLE h = CreateThread(nullptr, 0, RecordEntry, rec.get(), 0, &id);
    if (!h) return ScopedHandle();
    rec.release();
    return ScopedHandle(h);
}

ScopedHandle StartThread(LPTHREAD_START_ROUTINE proc, void* param, DWORD* thread_id) {
    DWORD id = 0;
    HANDLE h = proc ? CreateThread(nullptr, 0, proc, param, 0, &id) : nullptr;
    if (thread_id) *thread_id = h ? id : 0;
    return ScopedHandle(h);
}

ScopedHandle StartThread(std::function<void()> fn) {
    if (!fn) return ScopedHandle();
    auto owned = std::make_unique<std::function<void()>>(std::move(fn));
    DWORD id = 0;
    HANDLE h = CreateThread(nullptr, 0, FunctionEntry, owned.get(), 0, &id);
    if (!h) return ScopedHandle();
    owned.release();
    return ScopedHandle(h);
}

int ThreadRunning(HANDLE thread) {
    DWORD r = WaitForSingleObject(thread, 0);
    if (r == WAIT_TIMEOUT) return 1;
    if (r == WAIT_FAILED) return -1;
    return static_cast<int>(r);
}

bool IsReadablePtr(const void* address) {
    if (!address) return false;
    const char* p = static_cast<const char*>(address);
    const char* end = p + 4;
    while (p < end) {
        MEMORY_BASIC_INFORMATION info;
        if (VirtualQuery(p, &info, sizeof info) != sizeof info) return false;
        if (info.State != MEM_COMMIT) return false;
        DWORD prot = info.Protect & 0xFF;
        if ((info.Protect & PAGE_GUARD) || prot == PAGE_NOACCESS || prot == 0) return false;
        p = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    }
    return true;
}

}  // namespace quavio
