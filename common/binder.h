// Binds module exports by DLL file name and export name at their first call.
// A module or export that cannot be found is a quiet no-op returning 0, so the
// program runs while modules land one by one. A call that leaves the stack
// unbalanced (the export takes other arguments than declared) is repaired by
// the thunk and reported once per export; the program goes on.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "common/callthunk.h"

namespace quavio {

template <class T>
int32_t AsArg(T v) {
    if constexpr (std::is_pointer_v<T>)
        return static_cast<int32_t>(reinterpret_cast<intptr_t>(v));
    else
        return static_cast<int32_t>(v);
}

// Told of an unbalanced call: the DLL, the export and the argument bytes the
// callee left on the stack (negative when it took too many).
using ImbalanceReport = std::function<void(const std::string& dll, const std::string& name, int32_t bytes)>;

// The run-time error text for an unbalanced call (GBK).
std::string ImbalanceText(const std::string& dll, const std::string& name, int32_t bytes);

class Binder {
public:
    Binder() = default;
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    // The export's address, or nullptr. Both hits and misses are cached.
    FARPROC Resolve(const char* dll, const char* name);

    // Calls the export with the arguments through the stack-restoring thunk.
    template <class... A>
    int32_t Call(const char* dll, const char* name, A... args) {
        int32_t list[sizeof...(A) + 1] = {AsArg(args)...};
        return CallList(dll, name, list, static_cast<int>(sizeof...(A)));
    }

    int32_t CallList(const char* dll, const char* name, const int32_t* args, int count);

    // Bytes the last call of any export left on or took off the stack; 0 when
    // every call so far matched its declaration.
    int32_t LastImbalance() const { return last_imbalance_; }

    // Folder the DLLs are loaded from; empty means the program's folder.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }

    // Replaces the message box that reports an unbalanced call.
    void SetImbalanceReport(ImbalanceReport report);

private:
    HMODULE Module(const std::string& dll);

    std::mutex mutex_;
    std::string folder_;
    std::map<std::string, HMODULE> modules_;
    std::map<std::pair<std::string, std::string>, FARPROC> exports_;
    std::set<std::pair<std::string, std::string>> reported_;
    ImbalanceReport report_;
    int32_t last_imbalance_ = 0;
};

}  // namespace quavio
