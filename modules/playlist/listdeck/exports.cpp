// Listdeck's exports: thin calls into listdeck_window.cpp.
#include <windows.h>

#include "modules/playlist/listdeck/listdeck_window.h"

extern "C" {

// host, reserved: the host's window reference as two values (the window
// handle, then a value that is not used).
HWND __stdcall ListdeckInit(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row_height, HWND host,
                            int32_t /*reserved*/) {
    return quavio::listdeck::Init(x, y, width, height, row_height, host);
}

void __stdcall ListdeckMove(int32_t left, int32_t top, int32_t width, int32_t height) {
    quavio::listdeck::MoveWindowEx(left, top, width, height);
}

}  // extern "C"
