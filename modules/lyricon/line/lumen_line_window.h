// LumenLineWindow: one line of desktop lyrics in a borderless, top-most,
// per-pixel-alpha layered window of class "LumenLyricsWindow": an outlined,
// shadowed, gradient-filled text whose sung part is painted over it in a
// second style up to a percentage of the text's width. The line is drawn
// once per change of text, font, style or size into two cached layers (not
// sung, fully sung); a change of progress only composes the window's bitmap
// from them and pushes it with UpdateLayeredWindow, and nothing is pushed
// when the composed bitmap would not change.
//
// The module that links this library calls LumenModuleInit once. The line
// windows of a module report the mouse entering and leaving them to the
// notify window (message 0x8075, wParam 0 entered / 1 left, lParam 1).
// Colours are COLORREF values (0x00BBGGRR); they become ARGB here only.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/lyricon/core/line_maths.h"

namespace Gdiplus {
class Font;
class Pen;
class Brush;
class StringFormat;
class Graphics;
class GraphicsPath;
}  // namespace Gdiplus

namespace quavio::lyricon {

constexpr const wchar_t* kLineWindowClassW = L"LumenLyricsWindow";
// Sent to a line window, answers the highlighted percentage it shows (for
// accessibility tools and tests).
constexpr UINT kLineProgressMessage = WM_APP + 0x175;
// Sent to a line window with one of these in wParam, answers that part of
// its look: colours as ARGB, -1 for no outline; kLookFontFamily and
// kLookFontName copy the text into the lParam buffer of 64 wide characters.
constexpr UINT kLineLookMessage = WM_APP + 0x176;
enum LineLook : WPARAM {
    kLookNormalColour1 = 1,
    kLookNormalColour2,
    kLookNormalOutline,
    kLookNormalFill,
    kLookHighlightColour1,
    kLookHighlightColour2,
    kLookHighlightOutline,
    kLookHighlightFill,
    kLookFontSize,
    kLookFontStyle,
    kLookFontFamily,
    kLookFontName,  // the name asked for, tried before the fallbacks
};

// GDI+ start, the cursors and the window class (a second registration in
// the same process fails harmlessly).
void LumenModuleInit();
// Hover notices go to notify; the hover timer runs on timer_window.
void SetHoverTargets(HWND notify, HWND timer_window);

class LumenLineWindow {
public:
    LumenLineWindow();
    ~LumenLineWindow();
    LumenLineWindow(const LumenLineWindow&) = delete;
    LumenLineWindow& operator=(const LumenLineWindow&) = delete;

    // Creates the window (visible), centred at the bottom of the work area;
    // a width or height of 0 or less takes the work area's. Returns at once
    // when the window exists. Drawing resources are set up here too.
    void Create(HWND parent, int width = 0, int height = 0);
    bool Subclass(HWND window);
    void Destroy();
    // Memory DC, default font, string format and default styles: no
    // background, a black shadow of alpha 150 two pixels down and right.
    void InitResources();

    // Name tried first, then the built-in families. A font that cannot be
    // made, or a size of 0 or less, keeps the previous font.
    void SetFont(const std::string& name, int size, bool bold = false, bool italic = false,
                 bool underline = false);
    void SetBackground(uint32_t colour, int alpha, bool redraw = false);
    void SetShadow(uint32_t colour, int alpha, int offset, bool redraw = false);
    // Outline -1: no outline. Fill modes 0 solid, 1 gradient, 2 mirrored.
    void SetNormalStyle(uint32_t colour1, uint32_t colour2, int32_t outline, int fill_mode);
    void SetHighlightStyle(uint32_t colour1, uint32_t colour2, int32_t outline, int fill_mode);

    void Show();
    void Hide();
    // Values below 0 (kKeep) keep the window's current position or size.
    static constexpr int kKeep = INT32_MIN;
    void Move(int x, int y, int width = kKeep, int height = kKeep, bool redraw = false);
    int GetLeft() const;
    int GetTop() const;
    int GetLeftInParent() const;
    int GetTopInParent() const;
    HWND GetHandle() const { return window_; }
    bool IsAlive() const;
    void SetTopmost(bool on);
    void SetDragAnywhere(bool on);
    void SetNoClose(bool on);

    // GBK text; progress clamped to 0..100; then Render. The window's text
    // is the line; kLineProgressMessage answers the progress.
    void SetText(const std::string& text, int progress);
    // Brings the window up to date: redraws the layers when something they
    // depend on changed, composes, and pushes only a changed bitmap.
    void Render();
    // Draws everything afresh straight into the window's bitmap, with no
    // cache, and pushes it: the reference the composed bitmap equals.
    void RenderFully();
    // New window and bitmap size; the line is redrawn.
    void Resize(int width, int height);
    // The height at which the current font's line, its outline and its
    // shadow fit, never below min_height.
    int FittingHeight(int min_height) const;
    // Bitmaps pushed to the screen so far.
    int PushCount() const { return push_count_; }

    // What the last Render drew: premultiplied ARGB pixels, top-down rows
    // of width() each (null before the first Render).
    const uint32_t* Pixels() const { return bits_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::wstring& text() const { return text_; }
    int progress() const { return progress_; }
    // One part of the look, as kLineLookMessage answers it.
    LRESULT Look(WPARAM what, LPARAM buffer) const;
    // The family of the current font ("" when none could be made).
    std::wstring FontFamilyName() const;
    float FontSize() const { return font_size_; }
    int FontStyle() const { return font_style_; }

private:
    struct Style {
        uint32_t colour1 = 0, colour2 = 0;  // ARGB
        int fill_mode = 0;
        int64_t outline = -1;  // ARGB, -1 for none
        std::unique_ptr<Gdiplus::Pen> pen;
    };
    struct TextPlan;
    void SetStyle(Style& style, uint32_t colour1, uint32_t colour2, int32_t outline, int fill_mode);
    bool PlanText(Gdiplus::Graphics& g, TextPlan* plan) const;
    void PaintNormal(Gdiplus::Graphics& g, const TextPlan& plan) const;
    void PaintHighlight(Gdiplus::Graphics& g, const TextPlan& plan) const;
    bool EnsureSurface();
    void BuildLayers();
    void Compose(const ColumnSpan& span, const ColumnSpan& columns, int top, int bottom);
    // changed: the columns that differ from the last push; null: all.
    void Push(const RECT* dirty);
    void ReleaseBitmap();
    void Invalidate() { layers_valid_ = false; }

    HWND window_ = nullptr;
    HDC memory_dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_bitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
    int width_ = 0, height_ = 0;
    bool initialised_ = false;
    std::wstring text_;
    int progress_ = 0;
    Style normal_, highlight_;
    std::unique_ptr<Gdiplus::Brush> shadow_brush_;
    int shadow_offset_ = 0;
    std::unique_ptr<Gdiplus::Font> font_;
    std::wstring font_family_;
    std::wstring font_name_;
    float font_size_ = 0;
    int font_style_ = 0;
    std::unique_ptr<Gdiplus::Brush> background_;
    std::unique_ptr<Gdiplus::StringFormat> format_;

    // The cached layers: the line as not sung and as fully sung, premultiplied
    // ARGB, and where the text rectangle stands in them.
    std::vector<uint32_t> normal_layer_, sung_layer_;
    bool layers_valid_ = false;
    float text_x_ = 0, text_width_ = 0;
    // The rows [top, bottom) where the two layers differ: a sweep step
    // changes nothing outside them.
    int sung_top_ = 0, sung_bottom_ = 0;
    uint32_t layer_version_ = 0;
    // What the window's bitmap holds now.
    bool composed_ = false;
    uint32_t composed_version_ = 0;
    ColumnSpan composed_span_;
    int surface_width_ = 0, surface_height_ = 0;
    int push_count_ = 0;
};

}  // namespace quavio::lyricon
