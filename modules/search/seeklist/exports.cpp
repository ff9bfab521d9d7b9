// Seeklist.dll's three exports. Texts are copied on entry; nothing throws
// across them.
#include <windows.h>
#include <stdint.h>

#include "common/codecs.h"
#include "modules/search/seeklist/seeklist_module.h"

using quavio::search::ListHostInfo;
using quavio::search::Module;

extern "C" {

HWND __stdcall SeeklistInit(HWND host, HWND skin_host, int32_t x, int32_t y, int32_t width, int32_t height,
                            int32_t command_callback, int32_t cursor_callback) {
    try {
        return Module().Init(ListHostInfo{host, skin_host, x, y, width, height, command_callback, cursor_callback});
    } catch (...) {
        return nullptr;
    }
}

void __stdcall SeeklistAlpha(int32_t alpha) {
    try {
        Module().SetListAlpha(alpha);
    } catch (...) {
    }
}

void __stdcall SeeklistSearch(const char* keyword) {
    try {
        Module().Search(quavio::TextFromPtr(keyword));
    } catch (...) {
    }
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // On FreeLibrary from the window's thread the module is freed; at process
    // exit the system takes it all.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) quavio::search::DestroyModule();
    return TRUE;
}

}  // extern "C"
