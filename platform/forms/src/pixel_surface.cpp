/*
 * Owns a memory DC with a 32-bit DIB selected into it, so GDI calls and direct pixel access reach
 * the same memory. Ensure builds the pair or keeps it, and Reset releases it, also after a build
 * that failed halfway.
 */
#include "platform/forms/src/pixel_surface.h"

#include <string.h>

#include <algorithm>

namespace quavio::forms {

PixelSurface::~PixelSurface() { Reset(); }

void PixelSurface::Reset() {
    if (dc_) {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    old_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
}

bool PixelSurface::Ensure(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (dc_ && width == width_ && height == height_) return true;
    Reset();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height stores the rows top-down, so Row(0) is the top one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) {
        Reset();
        return false;
    }
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) {
        Reset();
        return false;
    }
    old_ = SelectObject(dc_, bitmap_);
    bits_ = static_cast<uint32_t*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

void PixelSurface::Clear() {
    if (!bits_) return;
    // GDI may batch its calls; without the flush, earlier drawing could land on the cleared
    // pixels.
    GdiFlush();
    memset(bits_, 0, ByteSize());
}

void BlendSurface(HDC dc, int x, int y, const PixelSurface& src) {
    if (!src.IsReady()) return;
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, x, y, src.width(), src.height(), src.dc(), 0, 0, src.width(), src.height(), blend);
}

}  // namespace quavio::forms
