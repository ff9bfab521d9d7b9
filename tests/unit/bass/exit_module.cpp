// A module whose detach frees the engine, as a module that owns the output
// device does when it unloads.
#include <windows.h>

#include "platform/bass/bass_api.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) {
        if (HMODULE bass = GetModuleHandleA("bass.dll")) {
            auto free_engine = reinterpret_cast<decltype(&BASS_Free)>(GetProcAddress(bass, "BASS_Free"));
            if (free_engine) free_engine();
        }
    }
    return TRUE;
}
