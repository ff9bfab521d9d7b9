// What a window shows, for tests that look at pixels.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <vector>

namespace quavio::test {

struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // as drawn: 0x00RRGGBB below whatever the top byte holds
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x] & 0xFFFFFF; }
    bool operator==(const Frame& o) const { return pixels == o.pixels; }
};

// The client area as the window paints it into a 32-bit bitmap through
// WM_PRINTCLIENT (so it need not be on the screen).
Frame CaptureClient(HWND window);

// The client area as the window's own painting left it (WM_PAINT, read
// back from its DC): the window must be shown and not covered.
Frame CaptureShown(HWND window);

// The window's rectangle as the screen shows it, saved as a PNG; GDI+ must
// be started. False when it could not be saved.
bool SaveScreenPng(HWND window, const wchar_t* path);

}  // namespace quavio::test
