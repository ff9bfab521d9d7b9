// Window geometry of the main window: the two layouts, the moves between them
// and the position restore at start-up. No Windows types, so it builds natively.
#pragma once

namespace quavio {

struct WindowSize {
    int width;
    int height;
};

constexpr WindowSize kCompactSize{280, 667};
constexpr WindowSize kExpandedSize{941, 650};  // also the designed size

// Height Playcore's bar gets in each layout.
constexpr int kCompactBarHeight = 70;
constexpr int kExpandedBarHeight = 53;
constexpr int kDesignedBarHeight = 53;

// How far a layout toggle shifts the window sideways.
constexpr int kLayoutShift = 330;

// (screen - window) / 2, truncated toward zero.
int CentredStart(int screen, int window);

// A stored left or top: kept when the window's edge stays on screen
// (0 <= value <= screen - window), otherwise centred.
int RestoredStart(int stored, int screen, int window);

// A monitor's rectangle in screen coordinates (right and bottom exclusive).
struct MonitorRect {
    int left, top, right, bottom;
};

struct WindowStart {
    int left;
    int top;
};

// Where the main window starts from a stored left and top. On the monitor
// that holds the window (null when it lies on none), each edge is kept when
// it stays on that monitor, as RestoredStart does, otherwise centred on it;
// a window on no monitor is centred on the primary one.
WindowStart RestoredPlacement(int stored_left, int stored_top, WindowSize size, const MonitorRect* monitor,
                              WindowSize primary);

struct LayoutChange {
    bool expand;          // true: becomes the expanded layout
    int left;             // new left edge
    WindowSize size;
    int bar_width;        // 播放接口_模式 arguments
    int bar_height;
};

// What caption button 1 does to a window at `left` that is `width` wide.
// Compact is exactly width 280; every other width compacts.
LayoutChange ToggleLayout(int left, int width, int screen_width);

// The bar size for a layout (start-up and toggles alike).
inline int BarWidthFor(bool compact) { return compact ? kCompactSize.width : kExpandedSize.width; }
inline int BarHeightFor(bool compact) { return compact ? kCompactBarHeight : kExpandedBarHeight; }

}  // namespace quavio
