// The kit's base control: a child window of the kit class under any parent
// window, with a retained 32-bit frame that GDI+ draws into and that is
// presented to the window (and replayed on WM_PAINT / WM_PRINTCLIENT).
// Window messages arrive through OnEvent; the kit adds its own notices
// (created, destroyed, redraw) and reports a double click as a left button
// down whose wParam is kDoubleClick.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/directui/gdiplus_inc.h"

namespace quavio::dui {

// Kit notices delivered to OnNotify.
enum Notice : int {
    kNoticeCreated = 1,
    kNoticeDestroyed = 2,
    kNoticeRedraw = 15,  // the kit asks for the control's content
};

// wParam of the left-button-down that stands for a double click.
constexpr WPARAM kDoubleClick = 0x2766;
// OnEvent's answer for "not handled": the kit's default handling runs.
constexpr LRESULT kUnhandled = -1;
// Style value of a plain visible kit control.
constexpr uint32_t kControlStyle = 0x401;

class Tooltip;

class Control {
public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Creates the control window at a rectangle in the parent's client area.
    bool CreateControl(HWND parent, int left, int top, int width, int height, uint32_t style = kControlStyle);
    void Destroy();
    bool Exists() const;
    HWND hwnd() const { return hwnd_; }

    // Rectangle in the parent's client coordinates.
    RECT Bounds() const;
    int Left() const { return Bounds().left; }
    int Top() const { return Bounds().top; }
    int Width() const;
    int Height() const;
    Gdiplus::RectF ClientRectF() const;
    // Moves and sizes; a value not given keeps the current one.
    void Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
              std::optional<int> height);
    void Show(bool visible);
    bool IsVisible() const;

    // Asks for a full redraw: the control is told kNoticeRedraw.
    void Redraw();
    bool PostToSelf(UINT msg, WPARAM wp, LPARAM lp);
    // Sets the tooltip text shown over the control; empty hides it.
    void SetTooltip(const std::wstring& text);
    const std::wstring& tooltip() const { return tooltip_text_; }
    // Layer operation: order 2 puts the control above its siblings, 1 below
    // them; present != 0 presents the retained frame again.
    void Layer(int order, int present);

    // Drawing a frame: BeginFrame hands out a graphics object on the retained
    // frame (sized to the client) and the client rectangle; EndFrame presents
    // it. clear: start from the kit's surface colour.
    Gdiplus::Graphics* BeginFrame(Gdiplus::RectF* client, bool clear = true);
    // Presents the whole frame, or only a part of it (client coordinates).
    void EndFrame(const RECT* part = nullptr);
    bool InFrame() const { return graphics_ != nullptr; }
    // The retained frame's pixels (top-down 32-bit BGRA), for read-back.
    const uint32_t* FramePixels(int* width, int* height) const;

protected:
    // Window messages; return kUnhandled for the default handling.
    virtual LRESULT OnEvent(UINT msg, WPARAM wp, LPARAM lp) { return kUnhandled; }
    virtual void OnNotify(int notice) {}

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
    bool EnsureFrame(int width, int height);
    void Present(HDC dc, const RECT* part);
    void ReleaseFrame();

    HWND hwnd_ = nullptr;
    bool tracking_ = false;
    // Retained frame.
    HDC frame_dc_ = nullptr;
    HBITMAP frame_bitmap_ = nullptr;
    HGDIOBJ frame_old_ = nullptr;
    uint32_t* frame_bits_ = nullptr;
    int frame_width_ = 0;
    int frame_height_ = 0;
    std::unique_ptr<Gdiplus::Graphics> graphics_;
    std::unique_ptr<Tooltip> tooltip_;
    std::wstring tooltip_text_;
};

}  // namespace quavio::dui
