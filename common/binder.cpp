#include "common/binder.h"

#include "common/file_io.h"
#include "common/paths.h"

namespace quavio {

HMODULE Binder::Module(const std::string& dll) {
    auto it = modules_.find(dll);
    if (it != modules_.end()) return it->second;
    // Load by full path from the program's folder, never from the search path.
    std::string folder = folder_.empty() ? ProgramFolder() : folder_;
    std::string path = folder + "\\" + dll;
    HMODULE h = LoadModuleFile(path);
    modules_[dll] = h;
    return h;
}

FARPROC Binder::Resolve(const char* dll, const char* name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto key = std::make_pair(std::string(dll), std::string(name));
    auto it = exports_.find(key);
    if (it != exports_.end()) return it->second;
    HMODULE h = Module(key.first);
    FARPROC proc = h ? GetProcAddress(h, name) : nullptr;
    exports_[key] = proc;
    return proc;
}

int32_t Binder::CallList(const char* dll, const char* name, const int32_t* args, int count) {
    FARPROC proc = Resolve(dll, name);
    if (!proc) return 0;
    int32_t imbalance = 0;
    int32_t result = CallStdcall(reinterpret_cast<const void*>(proc), args, count, &imbalance);
    if (imbalance != 0) last_imbalance_ = imbalance;
    return result;
}

}  // namespace quavio
