#include "program/core/layout.h"

namespace quavio {

int CentredStart(int screen, int window) { return (screen - window) / 2; }

int RestoredStart(int stored, int screen, int window) {
    if (stored < 0 || stored > screen - window) return CentredStart(screen, window);
    return stored;
}

WindowStart RestoredPlacement(int stored_left, int stored_top, WindowSize size, const MonitorRect* monitor,
                              WindowSize primary) {
    if (!monitor)
        return {CentredStart(primary.width, size.width), CentredStart(primary.height, size.height)};
    const MonitorRect& m = *monitor;
    return {m.left + RestoredStart(stored_left - m.left, m.right - m.left, size.width),
            m.top + RestoredStart(stored_top - m.top, m.bottom - m.top, size.height)};
}

LayoutChange ToggleLayout(int left, int width, int screen_width) {
    LayoutChange c{};
    if (width == kCompactSize.width) {
        c.expand = true;
        c.left = (left - kLayoutShift > 20) ? left - kLayoutShift : left;
        c.size = kExpandedSize;
    } else {
        c.expand = false;
        // The test uses the compact height, not its width; kept as users know it.
        c.left = (left + kLayoutShift < screen_width - kCompactSize.height) ? left + kLayoutShift : left;
        c.size = kCompactSize;
    }
    c.bar_width = BarWidthFor(!c.expand);
    c.bar_height = BarHeightFor(!c.expand);
    return c;
}

}  // namespace quavio
