// Arithmetic of the lyrics line window: colours, where the text stands, how
// far the sung part reaches, the gradient ends of each fill mode and the
// font family list. Platform-free.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace quavio::lyricon {

// COLORREF (0x00BBGGRR) to ARGB; alpha 255 unless given, clamped to 0..255.
uint32_t ToArgb(uint32_t colorref, int alpha = 255);

struct RectF {
    float x = 0, y = 0, width = 0, height = 0;
};

// The measured text centred in a window of the given size.
RectF TextRect(int window_width, int window_height, float text_width, float text_height);

// 0..100, anything outside clamped.
int ClampProgress(int progress);

// Width of the highlighted part of a text rectangle; progress 100 or more
// needs no clip (returns the whole width).
float SweptWidth(float text_width, int progress);

// The columns [left, right) of a window drawn in the highlight style at a
// progress: none at 0 or below, every column at 100 or more, else the text
// rectangle's left edge up to its swept width, both rounded to whole pixels
// and kept inside the window. An empty span is {0, 0}.
struct ColumnSpan {
    int left = 0, right = 0;
    bool operator==(const ColumnSpan& o) const { return left == o.left && right == o.right; }
    bool operator!=(const ColumnSpan& o) const { return !(*this == o); }
};
ColumnSpan SweptColumns(int window_width, float text_x, float text_width, int progress);
// The columns that change when the sung span goes from a to b: the bounds of
// what lies in one span but not in the other; empty when they are equal.
ColumnSpan ChangedColumns(const ColumnSpan& a, const ColumnSpan& b);

// Height of a line window for a text line whose measured height is
// line_height and whose ink runs from ink_top to ink_bottom below the line's
// top (glyphs may reach past the measured line): with the line centred as
// TextRect puts it, the ink, a one-pixel outline and the shadow offset fit
// inside. Never below min_height.
int FittingHeight(float line_height, float ink_top, float ink_bottom, int shadow_offset, int min_height);

// Gives every fully transparent pixel of the text rectangle (clipped to the
// bitmap) the least alpha, premultiplied black of alpha 1: invisible, but the
// whole line, gaps between glyphs included, takes the mouse, and a system that
// shapes layered windows by their transparent pixels gets one run per row
// instead of one per glyph stroke.
void VeilTextRect(uint32_t* pixels, int width, int height, const RectF& text);
constexpr uint32_t kVeilPixel = 0x01000000u;

enum FillMode { kFillSolid = 0, kFillGradient = 1, kFillMirrored = 2 };

// The end of a linear gradient that starts at the rectangle's top-left:
// mode 1 runs to the bottom, mode 2 to the middle (then mirrors). Solid fills
// (mode 0 and unknown modes) report false.
bool GradientEnd(int mode, const RectF& r, float* end_x, float* end_y);

// The family names tried for a font, in order: the given one, then the
// built-in fallbacks; empty names are skipped.
std::vector<std::string> FontFamilies(const std::string& name);

// Style bits of a GDI+ font.
int FontStyleBits(bool bold, bool italic, bool underline);

}  // namespace quavio::lyricon
