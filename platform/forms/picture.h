// A picture decoded from bytes (PNG, JPEG, BMP, GIF) through GDI+.
#pragma once
#include <stdint.h>

#include <memory>
#include <vector>

namespace Gdiplus {
class Bitmap;
}

namespace quavio::forms {

class Picture {
public:
    Picture();
    ~Picture();
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;

    // Decodes the bytes; false (and empty) when they are not a picture.
    bool Load(const std::vector<uint8_t>& bytes);
    bool Load(const void* data, size_t size);
    void Reset();
    bool IsEmpty() const { return !bitmap_; }
    int Width() const;
    int Height() const;
    // The bytes it was decoded from (so a skin can be handed on).
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    Gdiplus::Bitmap* bitmap() const { return bitmap_.get(); }

private:
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
    std::vector<uint8_t> bytes_;
};

// Starts GDI+ for this module on first use; later calls do nothing. Every
// drawing call of the kit runs it, modules call it only to use GDI+ before
// any kit window exists.
bool EnsureGdiplus();

}  // namespace quavio::forms
