// Edit box: a native Unicode EDIT control (Chinese typing and IMEs work),
// framed and coloured by the kit. Text at the API is GBK. Chinese typing
// also needs the message loop that drives it to be the W one
// (GetMessageW / DispatchMessageW).
#pragma once
#include <functional>
#include <string>

#include "platform/forms/window.h"

namespace quavio::forms {

struct EditOptions {
    bool password = false;
    bool read_only = false;
    bool multi_line = false;
    bool number_only = false;
    std::string cue;  // grey hint shown while empty and unfocused
    Font font{};
};

class Edit : public Control {
public:
    bool Create(HWND parent, const Rect& r, const EditOptions& options = {});

    std::string Text() const;
    // Programmatic: on_change does not run.
    void SetText(const std::string& text);
    void SelectAll();
    void SetReadOnly(bool on);
    void SetFont(const Font& font);

    // The user changed the text.
    std::function<void()> on_change;
    // Key pressed in the box; return true to swallow it (the box then does
    // not process the key; Enter needs no swallowing to avoid a beep).
    std::function<bool(int key, int modifiers)> on_key_down;
    std::function<void()> on_focus_gained;
    std::function<void()> on_focus_lost;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    EditOptions options_;
    GdiObject<HFONT> font_;
    bool focused_ = false;
    bool swallow_char_ = false;
    int setting_ = 0;

public:
    ~Edit() override;  // the window goes before its font
};

}  // namespace quavio::forms
