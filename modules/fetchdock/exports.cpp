// Fetchdock.dll's three exports. Texts are copied on entry; a null text
// reads as empty. No C++ exception leaves an export.
#include <windows.h>
#include <stdint.h>

#include <string>

#include "modules/fetchdock/module.h"
#include "platform/forms/message_box.h"

using quavio::fetchdock::Module;

namespace {

std::string Copy(const char* text) { return text ? std::string(text) : std::string(); }

template <class Fn>
int32_t Guarded(Fn&& fn) {
    try {
        return fn();
    } catch (...) {
        return 0;
    }
}

}  // namespace

extern "C" {

// The parent comes as the runtime's two-value window reference: its
// window handle, then a value this module does not use.
int32_t __stdcall FetchInit(HWND parent, int32_t) {
    if (!parent || !IsWindow(parent)) {
        quavio::forms::ShowMessageBox(nullptr, "下载列表初始化失败", "", MB_ICONERROR);
        ExitProcess(0);
    }
    return Guarded([&] { return static_cast<int32_t>(reinterpret_cast<intptr_t>(Module().Init(parent))); });
}

int32_t __stdcall FetchVisible(int32_t mode) {
    return Guarded([&] {
        Module().Visible(mode);
        return 0;
    });
}

int32_t __stdcall FetchAddTask(const char* url, const char* title, const char* folder, const char* file_name,
                               const char* quality) {
    return Guarded([&] {
        Module().AddTask(Copy(url), Copy(title), Copy(folder), Copy(file_name), Copy(quality));
        return 0;
    });
}

}  // extern "C"
