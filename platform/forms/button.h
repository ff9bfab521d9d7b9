// Buttons drawn by the kit.
//   Button: a text button (accent or plain).
//   ImageButton: the "super" button: a vector glyph (a second glyph while
//   checked), an optional caption, a checked state, hover highlight.
// Clicks run on_click; checked state changes only by SetChecked.
#pragma once
#include <functional>
#include <string>

#include "platform/forms/glyph.h"
#include "platform/forms/window.h"

namespace quavio::forms {

enum class ButtonStyle {
    kPlain,   // raised surface, light text
    kAccent,  // accent fill, dark text (the default action)
    kFlat,    // no fill until hovered (toolbar, caption-like)
};

class Button : public Control {
public:
    bool Create(HWND parent, const Rect& r, const std::string& caption,
                ButtonStyle style = ButtonStyle::kPlain);
    void SetCaption(const std::string& caption);
    std::string Caption() const { return caption_; }
    void SetFont(const Font& font);

    std::function<void()> on_click;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

    std::string caption_;
    ButtonStyle style_ = ButtonStyle::kPlain;
    Font font_{};
    bool pressed_ = false;
};

class ImageButton : public Control {
public:
    // A round or rounded-square button showing glyph; caption, when not
    // empty, is drawn right of the glyph (or alone for Glyph::kNone).
    bool Create(HWND parent, const Rect& r, Glyph glyph, const std::string& caption = "");
    void SetGlyph(Glyph normal, Glyph checked = Glyph::kNone);
    void SetCaption(const std::string& caption);
    // Accent circle behind the glyph (the play button).
    void SetProminent(bool on);
    // Programmatic: no event.
    void SetChecked(bool checked);
    bool IsChecked() const { return checked_; }

    std::function<void()> on_click;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    Glyph glyph_ = Glyph::kNone;
    Glyph checked_glyph_ = Glyph::kNone;
    std::string caption_;
    bool prominent_ = false;
    bool checked_ = false;
    bool pressed_ = false;
};

}  // namespace quavio::forms
