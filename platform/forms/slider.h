// Horizontal slider with a range. The user drags or clicks the track, or
// uses the arrow keys; SetPosition never fires on_change.
#pragma once
#include <functional>
#include <memory>

#include "platform/forms/window.h"

namespace quavio::forms {

struct SliderCache;

class Slider : public Control {
public:
    Slider();
    ~Slider() override;
    bool Create(HWND parent, const Rect& r, int minimum, int maximum);
    void SetRange(int minimum, int maximum);
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }
    // Clamped to the range. Programmatic: no event.
    void SetPosition(int position);
    int Position() const { return pos_; }
    // Position the user is dragging to while the button is held.
    bool IsPressed() const { return dragging_; }

    // The user moved the position (while dragging too).
    std::function<void(int position)> on_change;
    // Button down on the slider / released after a press.
    std::function<void()> on_press;
    std::function<void()> on_release;

    // Position for a mouse x in client pixels (for tests and drawing).
    int PositionAt(int x) const;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    void UserSet(int position);
    // Composes the repaint from cached pixels; false when it cannot be
    // exact (the canvas is not the kit's, or the thumb does not hide where
    // the filled part ends).
    bool PaintFromCache(HDC dc, float t);
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
    int drawn_pos_ = 0;  // the position the thumb was last drawn at
    bool dragging_ = false;
    // The backdrop with the empty and the filled track, and the thumb, as
    // pixels; redrawn when the size, the state or the backdrop changes.
    std::unique_ptr<SliderCache> cache_;
};

}  // namespace quavio::forms
