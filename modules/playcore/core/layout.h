// Where the player bar's controls go for a bar size: the compact layout below
// 900 pixels of width, the wide one from there. Platform-free.
#pragma once
#include <stdint.h>

namespace quavio::playcore {

struct Box {
    int32_t left, top, width, height;
};

struct FontSpec {
    int32_t size;  // points
    bool bold;
};

constexpr int32_t kWideFromWidth = 900;

// The six controls that move, with the sizes the others keep.
struct BarLayout {
    bool wide;
    Box previous, play, next, progress, title, time;
    FontSpec title_font, time_font;
};

// The sizes the form gives the controls that keep their own.
struct FormSizes {
    int32_t progress_height = 16;
    int32_t title_top = 4, title_height = 24;
    int32_t time_width = 90, time_height = 20;
};

BarLayout LayoutFor(int32_t width, int32_t height, const FormSizes& form = FormSizes());

}  // namespace quavio::playcore
