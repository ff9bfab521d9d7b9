// The kit's drawing routines on a GDI+ graphics object. A colour of
// kNoColour draws nothing.
#pragma once
#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/directui/colour.h"
#include "platform/directui/gdiplus_inc.h"

namespace quavio::dui {

// Gradient directions: 0 left to right, 1 right to left, 2 top to bottom,
// 3 bottom to top.
enum GradientDirection : int { kLeftToRight = 0, kRightToLeft = 1, kTopToBottom = 2, kBottomToTop = 3 };
// Picture modes: 0 stretched over the rectangle, 1 tiled from its corner,
// 2 centred at its own size.
enum PictureMode : int { kStretch = 0, kTile = 1, kCentre = 2 };

void FillRect(Gdiplus::Graphics& g, Argb colour, const Gdiplus::RectF& r);
void FillGradient(Gdiplus::Graphics& g, Argb from, Argb to, const Gdiplus::RectF& r, int direction);
// Outline inside the rectangle, pen width pixels.
void OutlineRect(Gdiplus::Graphics& g, Argb colour, float width, const Gdiplus::RectF& r);
void Line(Gdiplus::Graphics& g, Argb colour, float width, float x1, float y1, float x2, float y2);
void DrawPicture(Gdiplus::Graphics& g, Gdiplus::Image* image, const Gdiplus::RectF& r, int mode);
// A picture from the bytes of any file GDI+ reads; null when it cannot.
std::unique_ptr<Gdiplus::Image> ImageFromBytes(const std::vector<uint8_t>& bytes);
std::unique_ptr<Gdiplus::Image> ImageFromBytes(const uint8_t* bytes, size_t size);
// The kit's font (微软雅黑, or the installed fallback) at a pixel size.
std::unique_ptr<Gdiplus::Font> KitFont(float pixels, bool bold = false);
void Text(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font& font, Argb colour,
          const Gdiplus::RectF& r, const Gdiplus::StringFormat* format);

}  // namespace quavio::dui
