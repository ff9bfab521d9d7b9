// Menuhook.dll's two exports. Texts and bytes are copied on entry.
#include <windows.h>
#include <stdint.h>

#include "modules/menuhook/module.h"

using quavio::menuhook::MenuItemRecord;
using quavio::menuhook::Module;

namespace {

// True when every byte of the range can be read.
bool Readable(const uint8_t* data, size_t length) {
    const uint8_t* p = data;
    const uint8_t* end = data + length;
    while (p < end) {
        MEMORY_BASIC_INFORMATION info;
        if (VirtualQuery(p, &info, sizeof info) != sizeof info || info.State != MEM_COMMIT) return false;
        const DWORD prot = info.Protect & 0xFF;
        if ((info.Protect & PAGE_GUARD) || prot == PAGE_NOACCESS || prot == 0) return false;
        p = static_cast<const uint8_t*>(info.BaseAddress) + info.RegionSize;
    }
    return true;
}

}  // namespace

extern "C" {

int32_t __stdcall MenuInit(HWND window) {
    try {
        return Module().Hook(window);
    } catch (...) {
        return 0;
    }
}

// Returns the command id issued for the item (the host puts it on its menu
// item), or 0 when the item could not be recorded.
uint32_t __stdcall MenuAdd(const char* caption, uint32_t callback, uint32_t value, const uint8_t* data,
                           int32_t length, int32_t list_number, uint32_t extra) {
    try {
        MenuItemRecord item;
        if (caption) item.caption.assign(caption, static_cast<size_t>(lstrlenA(caption)));
        item.callback = callback;
        item.value = value;
        if (data && length > 0) {
            if (!Readable(data, static_cast<size_t>(length))) return 0;
            item.data.assign(data, data + length);
        }
        item.extra = extra;
        return Module().Add(std::move(item), list_number);
    } catch (...) {
        return 0;
    }
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // Unloaded while a window is still hooked: give it its procedure back
    // before our code goes. At process exit nothing is called any more.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) Module().UnhookAll();
    return TRUE;
}

}  // extern "C"
