// The skin host: a child window covering its form's client area that wears
// the skin (the kit's own look, or a background picture), draws the caption
// with the title and the caption buttons, drags the form by the caption, and
// owns the form's opacity: fade alpha and transparency, effective opacity
// alpha * transparency / 255 on the layered form.
//
// Notification channel: message kNotifyMessage (0x8075) sent to the host's
// window, and WM_HOTKEY of hotkeys registered on it, reach on_notify. The
// window handle of a form's host is found with SkinHostOf (also from another
// process).
//
// Controls of the form are created as children of the host's window so they
// draw over the skin; panels of other modules embed into it (GroupBox).
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/glyph.h"
#include "platform/forms/picture.h"
#include "platform/forms/window.h"

namespace quavio::forms {

class Form;

enum class NotifyKind {
    kMessage = 1,  // kNotifyMessage: value = wParam, extra = lParam
    kHotkey = 2,   // WM_HOTKEY: value = the hotkey id, extra = lParam
};

class SkinHost : public Control {
public:
    // Id of the built-in close button (right-most caption button).
    static constexpr int kCloseButtonId = 1000;
    // Id of the built-in minimise button, when shown.
    static constexpr int kMinimiseButtonId = 1001;

    SkinHost();
    ~SkinHost() override;

    // Covers the form's client area and follows its size; makes the form
    // layered with full opacity.
    bool Create(Form& form);

    void SetTitle(const std::string& title);
    std::string Title() const;
    // Height of the caption band (drag area and caption buttons), default 40.
    void SetCaptionHeight(int height);
    int CaptionHeight() const { return caption_height_; }
    // Drag the form from any free spot of the host, not only the caption.
    void SetDragAnywhere(bool on) { drag_anywhere_ = on; }
    void ShowMinimiseButton(bool show);
    // Adds a caption button left of the ones already there (right to left).
    void AddCaptionButton(int id, Glyph glyph);
    int CloseButtonId() const { return kCloseButtonId; }

    // Fade alpha 0..255 (read back exactly as set, clamped).
    void SetAlpha(int alpha);
    int Alpha() const { return alpha_; }
    // Transparency 0..255.
    void SetTransparency(int transparency);
    int Transparency() const { return transparency_; }
    // alpha * transparency / 255: what the form shows.
    int EffectiveOpacity() const;

    // Background picture from file bytes (PNG, JPEG, BMP), stretched over
    // the host under a light shade so captions stay readable. False for
    // bytes that are no picture; the previous skin then stays.
    bool SetBackgroundPicture(const std::vector<uint8_t>& bytes);
    void ClearBackgroundPicture();
    // The current picture's bytes (empty for the kit's own look).
    const std::vector<uint8_t>& BackgroundBytes() const { return picture_.bytes(); }

    // Caption button clicked (the close button too). When unset, the close
    // button closes the form and the minimise button minimises it.
    std::function<void(int id)> on_caption_button;
    std::function<void(NotifyKind kind, int32_t value, int32_t extra)> on_notify;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    friend class Form;
    struct CaptionButton {
        int id;
        Glyph glyph;
        RECT rect;
    };
    void Layout();
    void ApplyOpacity();
    int ButtonAt(POINT p) const;
    bool PaintBackdrop(HDC dc, const RECT& client) override;
    void RenderCache();
    void DropCache();

    Form* form_ = nullptr;
    std::string title_;
    int caption_height_ = 40;
    bool drag_anywhere_ = false;
    bool show_minimise_ = false;
    std::vector<CaptionButton> buttons_;
    int hot_button_ = 0;
    int pressed_button_ = 0;
    int alpha_ = 255;
    int transparency_ = 255;
    Picture picture_;
    std::unique_ptr<PixelSurface> cache_;  // the painted skin, kept per size and look
};

// The skin host window of a form's window (this process or another), or null.
HWND SkinHostOf(HWND form);

}  // namespace quavio::forms
