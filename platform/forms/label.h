// Label: text with its own font, colour and alignment, drawn over the
// background of its parent (or over a fill colour). Optional thin line mode
// for separators (SetLine).
#pragma once
#include <stdint.h>

#include <functional>
#include <string>

#include "platform/forms/colour.h"
#include "platform/forms/window.h"

namespace quavio::forms {

class Label : public Control {
public:
    bool Create(HWND parent, const Rect& r, const std::string& text);

    void SetText(const std::string& text);
    std::string Text() const { return text_; }
    void SetFont(const Font& font);
    const Font& font() const { return font_; }
    // Text colour as a COLORREF (0x00BBGGRR) and an alpha; read back as set.
    void SetTextColor(uint32_t colorref, uint8_t alpha = 255);
    uint32_t TextColor() const { return colorref_; }
    // Fill behind the text (alpha 0, the default, shows the parent).
    void SetBackColor(uint32_t colorref, uint8_t alpha = 255);
    void SetAlign(Align align);
    void SetVerticalCentre(bool on);
    void SetWordWrap(bool on);
    // Draws the whole label as a solid block of the back colour (a separator
    // line) and no text.
    void SetLine(bool on);
    // A small rounded swatch of the text colour left of the text.
    void SetSwatch(bool on);

    std::function<void()> on_click;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    std::string text_;
    Font font_{};
    uint32_t colorref_ = ColorrefFromArgb(palette::kText);
    uint8_t alpha_ = 255;
    uint32_t back_ = 0;
    uint8_t back_alpha_ = 0;
    Align align_ = Align::kLeft;
    bool vcentre_ = true;
    bool wrap_ = false;
    bool line_ = false;
    bool swatch_ = false;
};

}  // namespace quavio::forms
