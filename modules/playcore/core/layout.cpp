/*
 * Picks one of two arrangements by width alone and keeps nothing between calls. The wide one uses
 * fixed positions, the compact one stretches with the bar.
 */
#include "modules/playcore/core/layout.h"

namespace quavio::playcore {

BarLayout LayoutFor(int32_t width, int32_t height, const FormSizes& f) {
    BarLayout l{};
    l.wide = width >= kWideFromWidth;
    if (l.wide) {
        l.previous = {8, 5, 40, 40};
        l.play = {48, 0, 50, 50};
        l.next = {98, 5, 40, 40};
        l.progress = {176, 29, 424, f.progress_height};
        l.title = {176, 4, 312, f.title_height};
        l.time = {502, 8, 90, f.time_height};
        l.title_font = {16, true};
        l.time_font = {14, false};
    } else {
        l.previous = {8, 30, 30, 30};
        l.play = {38, 25, 35, 35};
        l.next = {73, 30, 30, 30};
        // Sits on the bottom edge with 8 pixels free at both sides: a 600 x 60 bar with 16 as
        // progress height gives {8, 44, 584, 16}.
        l.progress = {8, height - f.progress_height, width - 16, f.progress_height};
        l.title = {8, f.title_top, width - f.time_width, f.title_height};
        l.time = {width - f.time_width, f.title_top, f.time_width, f.time_height};
        l.title_font = {14, true};
        l.time_font = {12, false};
    }
    return l;
}

}  // namespace quavio::playcore
