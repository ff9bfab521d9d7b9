// A kit host: the window that kit controls are drawn in. It paints an opaque
// or translucent backdrop colour behind its controls.
#pragma once
#include <windows.h>

#include "platform/directui/colour.h"

namespace quavio::dui {

class Host {
public:
    Host() = default;
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Takes a window over: its background becomes the colour, and below alpha
    // 255 the whole window becomes translucent (top-level windows only).
    bool Attach(HWND window, Argb background, uint8_t alpha);
    void Detach();
    HWND hwnd() const { return hwnd_; }
    Argb background() const { return background_; }

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    HWND hwnd_ = nullptr;
    Argb background_ = 0;
};

}  // namespace quavio::dui
