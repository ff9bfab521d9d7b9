// Playcore.dll's four exports. Texts are copied on entry; a null text reads
// as empty.
#include <windows.h>
#include <stdint.h>

#include "modules/playcore/module.h"

using quavio::playcore::Guard;
using quavio::playcore::Module;

namespace {

std::string Copy(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

extern "C" {

void __stdcall PlayerCommand(int32_t code);

HWND __stdcall PlayerInit(HWND host, HWND skin_host, int32_t x, int32_t y, int32_t width, int32_t height,
                          int32_t command_callback, int32_t cursor_callback) {
    return Guard<HWND>(nullptr, [&] {
        quavio::playcore::PlayerHostInfo info{host, skin_host, x, y, width, height, command_callback,
                                              cursor_callback};
        return Module().Init(info, reinterpret_cast<const void*>(&PlayerCommand));
    });
}

int32_t __stdcall PlayerPlay(const char* title, const char* source, const char* lyrics, const char* hash) {
    return Guard<int32_t>(-1, [&] { return Module().Play(Copy(title), Copy(source), Copy(lyrics), Copy(hash)); });
}

int32_t __stdcall PlayerMode(int32_t width, int32_t height) {
    return Guard<int32_t>(0, [&] {
        Module().Mode(width, height);
        return 0;
    });
}

void __stdcall PlayerCommand(int32_t code) {
    Guard<int32_t>(0, [&] {
        Module().Command(code);
        return 0;
    });
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // At process exit the engine DLL may already be gone: leave the module
    // to the system then; an unload frees it properly.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) quavio::playcore::DestroyModule();
    return TRUE;
}

}  // extern "C"
