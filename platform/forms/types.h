// Plain values shared by the kit's headers.
#pragma once
#include <stdint.h>

#include <string>

namespace quavio::forms {

// A rectangle as left, top, width, height (the order the forms use).
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Modifier bits of key events: the forms' own values, not MOD_*.
enum Modifier : int {
    kModCtrl = 1,
    kModShift = 2,
    kModAlt = 4,
};

// A font by family name (GBK) and size in pixels. A family that is not
// installed falls back to an installed Chinese family, so text always shows.
struct Font {
    std::string name = "微软雅黑";
    float size = 13.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class Align { kLeft, kCenter, kRight };

}  // namespace quavio::forms
