// A 32-bit top-down DIB with its own memory DC, both kept for the surface's
// life: composing a repaint from such surfaces (BitBlt, AlphaBlend) makes no
// device context and no bitmap. Not a public header.
#pragma once
#include <windows.h>

#include <stdint.h>

namespace quavio::forms {

class PixelSurface {
public:
    PixelSurface() = default;
    ~PixelSurface();
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    // Makes the surface width x height (at least 1 x 1); keeps it, pixels
    // and all, when it already has that size. False when GDI refused.
    bool Ensure(int width, int height);
    void Reset();
    bool IsReady() const { return dc_ != nullptr; }

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Row y (GDI's pending drawing is flushed by the caller: GdiFlush).
    uint32_t* Row(int y) const { return bits_ + size_t(y) * size_t(width_); }
    uint32_t* bits() const { return bits_; }
    size_t ByteSize() const { return size_t(width_) * size_t(height_) * 4; }
    void Clear();

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Copies all of src to dc at (x, y), blended by its premultiplied alpha.
void BlendSurface(HDC dc, int x, int y, const PixelSurface& src);

}  // namespace quavio::forms
