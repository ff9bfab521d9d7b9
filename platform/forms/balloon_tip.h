// Balloon tip: a small pop-up text near a point, hidden after a while or on
// Hide. Owned by a window; shown on demand only.
#pragma once
#include <windows.h>

#include <string>

#include "platform/forms/window.h"

namespace quavio::forms {

class BalloonTip : public Window {
public:
    bool Create(HWND owner);
    // Shows text with its top-left at screen point (x, y) for timeout_ms
    // (0 = until Hide).
    void Popup(const std::string& text, int x, int y, int timeout_ms = 3000);
    std::string Text() const { return text_; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    std::string text_;
};

}  // namespace quavio::forms
