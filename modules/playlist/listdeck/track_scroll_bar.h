// TrackListScrollBar: the list's own vertical scroll bar, a kit control with
// a track and a thumb that can be dragged or paged; position counts pixels.
#pragma once
#include <functional>

#include "platform/directui/colour.h"
#include "platform/directui/control.h"

namespace quavio::listdeck {

class TrackListScrollBar : public dui::Control {
public:
    bool Create(HWND parent, int left, int top, int width, int height);
    int Position() const { return position_; }
    // Programmatic: the change callback is not called.
    void SetPosition(int position);
    int Minimum() const { return minimum_; }
    void SetMinimum(int value);
    int Maximum() const { return maximum_; }
    void SetMaximum(int value);
    int LineStep() const { return line_step_; }
    void SetLineStep(int value) { line_step_ = value; }
    int PageStep() const { return page_step_; }
    void SetPageStep(int value);
    void SetTrackColour(dui::Argb c);
    void SetThumbColour(dui::Argb c);
    // Called with the new position when the user moves the thumb.
    void SetChangeCallback(std::function<void(int)> cb) { on_change_ = std::move(cb); }
    // Wheel turns over the bar go to this window (the list).
    void SetWheelTarget(HWND target) { wheel_target_ = target; }

protected:
    LRESULT OnEvent(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnNotify(int notice) override;

private:
    struct Thumb {
        int top = 0;
        int length = 0;
    };
    Thumb ThumbRect() const;
    void Paint();
    void UserMove(int position);
    int Clamp(int position) const;

    int position_ = 0, minimum_ = 0, maximum_ = 0, line_step_ = 50, page_step_ = 50;
    dui::Argb track_ = 0x28FFFFFF;
    dui::Argb thumb_ = 0xFF2EC4B6;
    bool dragging_ = false;
    int drag_offset_ = 0;
    HWND wheel_target_ = nullptr;
    std::function<void(int)> on_change_;
};

}  // namespace quavio::listdeck
