#include "platform/directui/draw.h"

#include <shlwapi.h>

#include "platform/directui/kit.h"
#include "platform/forms/fonts.h"

namespace quavio::dui {

namespace {
bool Drawn(Argb c) { return c != kNoColour; }
}  // namespace

void FillRect(Gdiplus::Graphics& g, Argb colour, const Gdiplus::RectF& r) {
    if (!Drawn(colour)) return;
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    g.FillRectangle(&brush, r);
}

void FillGradient(Gdiplus::Graphics& g, Argb from, Argb to, const Gdiplus::RectF& r, int direction) {
    if (r.Width <= 0 || r.Height <= 0) return;
    Gdiplus::PointF a(r.X, r.Y), b(r.X + r.Width, r.Y);
    switch (direction) {
    case kRightToLeft: a = Gdiplus::PointF(r.X + r.Width, r.Y), b = Gdiplus::PointF(r.X, r.Y); break;
    case kTopToBottom: b = Gdiplus::PointF(r.X, r.Y + r.Height); break;
    case kBottomToTop: a = Gdiplus::PointF(r.X, r.Y + r.Height), b = Gdiplus::PointF(r.X, r.Y); break;
    default: break;
    }
    Gdiplus::LinearGradientBrush brush(a, b, Gdiplus::Color(from), Gdiplus::Color(to));
    brush.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    g.FillRectangle(&brush, r);
}

void OutlineRect(Gdiplus::Graphics& g, Argb colour, float width, const Gdiplus::RectF& r) {
    if (!Drawn(colour) || width <= 0) return;
    // Four bands inside the rectangle: exact on every GDI+ (pen alignment
    // is not honoured everywhere).
    float w = std::min(width, std::min(r.Width, r.Height) / 2);
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    g.FillRectangle(&brush, r.X, r.Y, r.Width, w);
    g.FillRectangle(&brush, r.X, r.Y + r.Height - w, r.Width, w);
    g.FillRectangle(&brush, r.X, r.Y + w, w, r.Height - 2 * w);
    g.FillRectangle(&brush, r.X + r.Width - w, r.Y + w, w, r.Height - 2 * w);
}

void Line(Gdiplus::Graphics& g, Argb colour, float width, float x1, float y1, float x2, float y2) {
    if (!Drawn(colour)) return;
    Gdiplus::Pen pen(Gdiplus::Color(colour), width);
    g.DrawLine(&pen, x1, y1, x2, y2);
}

void DrawPicture(Gdiplus::Graphics& g, Gdiplus::Image* image, const Gdiplus::RectF& r, int mode) {
    if (!image) return;
    float w = float(image->GetWidth()), h = float(image->GetHeight());
    if (w <= 0 || h <= 0) return;
    if (mode == kTile) {
        Gdiplus::TextureBrush brush(image, Gdiplus::WrapModeTile);
        brush.TranslateTransform(r.X, r.Y);
        g.FillRectangle(&brush, r);
    } else if (mode == kCentre) {
        g.DrawImage(image, Gdiplus::RectF(r.X + (r.Width - w) / 2, r.Y + (r.Height - h) / 2, w, h));
    } else {
        // Edge pixels repeat rather than fade into nothing when stretched.
        Gdiplus::ImageAttributes attributes;
        attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
        g.DrawImage(image, r, 0, 0, w, h, Gdiplus::UnitPixel, &attributes);
    }
}

std::unique_ptr<Gdiplus::Image> ImageFromBytes(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0 || size > 0x7FFFFFFF || !StartKit()) return nullptr;
    IStream* stream = SHCreateMemStream(bytes, UINT(size));
    if (!stream) return nullptr;
    // The image reads its stream lazily: decode into a bitmap of its own so
    // the stream can go now.
    std::unique_ptr<Gdiplus::Image> loaded(Gdiplus::Image::FromStream(stream));
    std::unique_ptr<Gdiplus::Image> copy;
    if (loaded && loaded->GetLastStatus() == Gdiplus::Ok && loaded->GetWidth() > 0) {
        auto bitmap = std::make_unique<Gdiplus::Bitmap>(loaded->GetWidth(), loaded->GetHeight(),
                                                        PixelFormat32bppPARGB);
        Gdiplus::Graphics g(bitmap.get());
        g.DrawImage(loaded.get(), 0, 0, loaded->GetWidth(), loaded->GetHeight());
        copy = std::move(bitmap);
    }
    loaded.reset();
    stream->Release();
    return copy;
}

std::unique_ptr<Gdiplus::Image> ImageFromBytes(const std::vector<uint8_t>& bytes) {
    return ImageFromBytes(bytes.data(), bytes.size());
}

std::unique_ptr<Gdiplus::Font> KitFont(float pixels, bool bold) {
    if (!StartKit()) return nullptr;
    std::wstring family = forms::ResolveFontFamily("微软雅黑");
    auto font = std::make_unique<Gdiplus::Font>(family.c_str(), pixels, bold ? Gdiplus::FontStyleBold
                                                                            : Gdiplus::FontStyleRegular,
                                                Gdiplus::UnitPixel);
    if (font->GetLastStatus() != Gdiplus::Ok) return nullptr;
    return font;
}

void Text(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font& font, Argb colour,
          const Gdiplus::RectF& r, const Gdiplus::StringFormat* format) {
    if (text.empty() || !Drawn(colour)) return;
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    g.DrawString(text.c_str(), int(text.size()), &font, r,
                 format ? format : Gdiplus::StringFormat::GenericDefault(), &brush);
}

}  // namespace quavio::dui
