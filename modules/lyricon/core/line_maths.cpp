#include "modules/lyricon/core/line_maths.h"

#include <algorithm>
#include <cmath>

namespace quavio::lyricon {

uint32_t ToArgb(uint32_t colorref, int alpha) {
    uint32_t a = uint32_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    uint32_t r = colorref & 0xFF, g = (colorref >> 8) & 0xFF, b = (colorref >> 16) & 0xFF;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

RectF TextRect(int window_width, int window_height, float text_width, float text_height) {
    return RectF{(float(window_width) - text_width) / 2, (float(window_height) - text_height) / 2, text_width,
                 text_height};
}

void VeilTextRect(uint32_t* pixels, int width, int height, const RectF& text) {
    if (!pixels || text.width <= 0 || text.height <= 0) return;
    const int left = std::max(0, int(std::floor(text.x))), right = std::min(width, int(std::ceil(text.x + text.width)));
    const int top = std::max(0, int(std::floor(text.y))), bottom = std::min(height, int(std::ceil(text.y + text.height)));
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = pixels + size_t(y) * size_t(width);
        for (int x = left; x < right; ++x)
            if (row[x] == 0) row[x] = kVeilPixel;
    }
}

int ClampProgress(int progress) { return progress < 0 ? 0 : progress > 100 ? 100 : progress; }

float SweptWidth(float text_width, int progress) {
    int p = ClampProgress(progress);
    return p >= 100 ? text_width : text_width * float(p) / 100.0f;
}

ColumnSpan SweptColumns(int window_width, float text_x, float text_width, int progress) {
    int p = ClampProgress(progress);
    if (window_width <= 0 || p == 0) return {};
    if (p >= 100) return {0, window_width};
    auto column = [window_width](float x) {
        float c = std::floor(x + 0.5f);
        return c <= 0 ? 0 : c >= float(window_width) ? window_width : int(c);
    };
    ColumnSpan s{column(text_x), column(text_x + SweptWidth(text_width, p))};
    return s.right > s.left ? s : ColumnSpan{};
}

ColumnSpan ChangedColumns(const ColumnSpan& a, const ColumnSpan& b) {
    if (a == b) return {};
    if (a.right <= a.left) return b;
    if (b.right <= b.left) return a;
    int left = a.left != b.left ? std::min(a.left, b.left) : std::min(a.right, b.right);
    int right = a.right != b.right ? std::max(a.right, b.right) : std::max(a.left, b.left);
    return {left, right};
}

int FittingHeight(float line_height, float ink_top, float ink_bottom, int shadow_offset, int min_height) {
    float shadow = float(shadow_offset < 0 ? 0 : shadow_offset);
    // The line's top stands at (h - line_height) / 2.
    float need = line_height + 2.0f;
    need = std::max(need, 2.0f * (ink_bottom + 1.0f + shadow) - line_height);
    need = std::max(need, line_height - 2.0f * (ink_top - 1.0f));
    if (!(need < 100000.0f)) need = 100000.0f;  // also NaN
    int h = int(std::ceil(need));
    return h < min_height ? min_height : h;
}

bool GradientEnd(int mode, const RectF& r, float* end_x, float* end_y) {
    if (mode != kFillGradient && mode != kFillMirrored) return false;
    *end_x = r.x;
    *end_y = r.y + (mode == kFillGradient ? r.height : r.height / 2);
    return true;
}

std::vector<std::string> FontFamilies(const std::string& name) {
    std::string list = name + ";微软雅黑;楷体;黑体;宋体;Tahoma";
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= list.size()) {
        size_t at = list.find(';', from);
        if (at == std::string::npos) at = list.size();
        if (at > from) out.push_back(list.substr(from, at - from));
        from = at + 1;
    }
    return out;
}

int FontStyleBits(bool bold, bool italic, bool underline) {
    return (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0);
}

}  // namespace quavio::lyricon
