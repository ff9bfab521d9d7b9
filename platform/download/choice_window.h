// The quality choice: a small window in the kit's look that appears next
// to the mouse, names the song, and has one button per quality on offer
// (the best one first and accented). A click or Enter picks; Esc or the
// close button closes it. One at a time: a new song replaces its contents.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/download/quality_choice.h"
#include "platform/forms/forms.h"

namespace quavio::download {

class ChoiceWindow {
public:
    static constexpr int kWidth = 260;
    static constexpr int kCaption = 32;
    static constexpr int kTitleHeight = 30;
    static constexpr int kButtonHeight = 30;
    static constexpr int kButtonGap = 8;
    static constexpr int kMargin = 14;

    // Shows the qualities for the title at the mouse, owned by `owner`.
    void Show(HWND owner, const std::string& title, std::vector<QualityOption> options);
    // Not from inside the window's own handlers (they use Dismiss).
    void Close();
    bool IsOpen() const { return form_ && form_->IsCreated() && form_->IsVisible(); }
    HWND hwnd() const { return form_ ? form_->hwnd() : nullptr; }

    std::function<void(const QualityOption& option)> on_pick;

private:
    void Pick(size_t index);
    void Dismiss();

    std::unique_ptr<forms::Form> form_;
    std::unique_ptr<forms::SkinHost> host_;
    std::unique_ptr<forms::Label> title_;
    std::vector<std::unique_ptr<forms::Button>> buttons_;
    std::vector<QualityOption> options_;
};

// Where a window of this size goes for a mouse at (x, y): just below and
// right of the pointer, moved inside the work area it would leave.
POINT PlaceNearMouse(POINT mouse, SIZE size, const RECT& work_area);

}  // namespace quavio::download
