/*
 * Decodes an image from memory into a premultiplied 32-bit bitmap and keeps the encoded bytes
 * beside it. Load resets the picture first and stores its results only after the last check, so a
 * refused or undecodable image leaves it empty rather than showing the previous one.
 */
#include "platform/forms/picture.h"

#include <objidl.h>
#include <shlwapi.h>

#include "platform/forms/src/kit.h"

namespace quavio::forms {

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;

bool Picture::Load(const std::vector<uint8_t>& bytes) { return Load(bytes.data(), bytes.size()); }

bool Picture::Load(const void* data, size_t size) {
    Reset();
    // The upper limit keeps the cast of size to UINT below from cutting it.
    if (!data || size == 0 || size > 0x7FFFFFFF || !EnsureGdiplus()) return false;
    IStream* stream = SHCreateMemStream(static_cast<const BYTE*>(data), UINT(size));
    if (!stream) return false;
    auto decoded = std::make_unique<Gdiplus::Bitmap>(stream);
    // The bitmap holds its own reference to the stream, so this one can go while decoded is still
    // in use.
    stream->Release();
    if (decoded->GetLastStatus() != Gdiplus::Ok || decoded->GetWidth() == 0 ||
        decoded->GetHeight() == 0)
        return false;
    // A private copy, so the picture no longer needs the stream's bytes.
    auto copy = std::make_unique<Gdiplus::Bitmap>(int(decoded->GetWidth()), int(decoded->GetHeight()),
                                                  PixelFormat32bppPARGB);
    if (copy->GetLastStatus() != Gdiplus::Ok) return false;
    {
        Gdiplus::Graphics g(copy.get());
        // The explicit size copies pixel for pixel; without it GDI+ would scale by the image's
        // resolution.
        g.DrawImage(decoded.get(), 0, 0, int(decoded->GetWidth()), int(decoded->GetHeight()));
    }
    bitmap_ = std::move(copy);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes_.assign(p, p + size);
    return true;
}

void Picture::Reset() {
    bitmap_.reset();
    bytes_.clear();
}

int Picture::Width() const { return bitmap_ ? int(bitmap_->GetWidth()) : 0; }
int Picture::Height() const { return bitmap_ ? int(bitmap_->GetHeight()) : 0; }

}  // namespace quavio::forms
