#include "common/binder.h"

#include "common/file_io.h"
#include "common/int_text.h"
#include "common/message_box.h"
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

std::string ImbalanceText(const std::string& dll, const std::string& name, int32_t bytes) {
    return "运行时错误: 调用 " + dll + " 中的 " + name + " 后堆栈不平衡(" +
           (bytes > 0 ? "多出 " + IntToText(bytes) : "缺少 " + IntToText(-bytes)) +
           " 字节),该命令的参数个数或调用方式与声明不符。";
}

void Binder::SetImbalanceReport(ImbalanceReport report) {
    std::lock_guard<std::mutex> lock(mutex_);
    report_ = std::move(report);
}

int32_t Binder::CallList(const char* dll, const char* name, const int32_t* args, int count) {
    FARPROC proc = Resolve(dll, name);
    if (!proc) return 0;
    int32_t imbalance = 0;
    int32_t result = CallStdcall(reinterpret_cast<const void*>(proc), args, count, &imbalance);
    if (imbalance != 0) {
        ImbalanceReport report;
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            last_imbalance_ = imbalance;
            first = reported_.emplace(dll, name).second;
            report = report_;
        }
        // Outside the lock: the box pumps messages, which may call again.
        if (first) {
            if (report)
                report(dll, name, imbalance);
            else
                ShowMessageBoxOrLog(nullptr, ImbalanceText(dll, name, imbalance), "Quavio",
                                    MB_ICONERROR | MB_OK);
        }
    }
    return result;
}

}  // namespace quavio
