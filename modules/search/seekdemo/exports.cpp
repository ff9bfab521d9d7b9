// Seekdemo.dll's two exports. Texts are copied on entry; nothing throws
// across them.
#include <windows.h>
#include <stdint.h>

#include "common/codecs.h"
#include "modules/search/seekdemo/seekdemo_module.h"

using quavio::search::demo::Module;

extern "C" {

HWND __stdcall DemoEnter(HWND parent, int32_t x, int32_t y, int32_t width, int32_t height, int32_t command_callback) {
    try {
        return Module().Enter(parent, x, y, width, height, command_callback);
    } catch (...) {
        return nullptr;
    }
}

void __stdcall DemoSearch(const char* keyword) {
    try {
        Module().Search(quavio::TextFromPtr(keyword));
    } catch (...) {
    }
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // On FreeLibrary from the window's thread the module is freed; at process
    // exit the system takes it all.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) quavio::search::demo::DestroyModule();
    return TRUE;
}

}  // extern "C"
