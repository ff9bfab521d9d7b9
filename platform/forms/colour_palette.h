// Colour palette: a grid of swatches and a brightness row; a click chooses
// a colour (on_colour_chosen with its COLORREF). Meant to pop up over a form.
#pragma once
#include <stdint.h>

#include <functional>

#include "platform/forms/window.h"

namespace quavio::forms {

class ColourPalette : public Control {
public:
    // Preferred size of the palette.
    static constexpr int kWidth = 232;
    static constexpr int kHeight = 176;

    bool Create(HWND parent, const Rect& r);
    // Shows the palette at (x, y) of its parent, above the other controls.
    void Popup(int x, int y);
    // The current colour (COLORREF). Programmatic: no event.
    void SetColour(uint32_t colorref);
    uint32_t Colour() const { return colour_; }
    // COLORREF of the swatch under a client point; false when none.
    bool ColourAt(int x, int y, uint32_t* colorref) const;

    std::function<void(uint32_t colorref)> on_colour_chosen;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    uint32_t colour_ = 0;
    int hot_ = -1;
};

}  // namespace quavio::forms
