// The base of every kit window: owns its HWND (destroyed with the object),
// geometry in parent client coordinates, visibility, focus, mouse enter and
// leave. All calls and events belong to the window's own thread, except the
// cursor functions of cursor.h.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/forms/types.h"

namespace quavio::forms {

class PixelSurface;

// Owned GDI objects (fonts, bitmaps), deleted with their owner.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const {
        if (object) DeleteObject(object);
    }
};
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }
    bool IsCreated() const;

    void Move(int x, int y, int width, int height);
    void SetPosition(int x, int y);
    void SetSize(int width, int height);
    // Position and size in the parent's client coordinates (screen
    // coordinates for top-level windows).
    Rect Bounds() const;
    int Left() const { return Bounds().x; }
    int Top() const { return Bounds().y; }
    int Width() const { return Bounds().width; }
    int Height() const { return Bounds().height; }
    // Rectangle on the screen.
    Rect ScreenBounds() const;

    void Show(bool visible = true);
    void Hide() { Show(false); }
    bool IsVisible() const;
    void Enable(bool enabled = true);
    bool IsEnabled() const;
    void Focus();
    bool HasFocus() const;
    // Repaints now (the window and its children).
    void Redraw();
    void Destroy();

    // The mouse entered / left the window (children excluded).
    std::function<void()> on_mouse_enter;
    std::function<void()> on_mouse_leave;

    // The kit object behind a window handle of this module, or null.
    static Window* FromHandle(HWND hwnd);

protected:
    // Creates a window of the kit's class (one per module) with this object
    // as its handler.
    bool CreateKitWindow(HWND parent, const Rect& r, DWORD style, DWORD ex_style,
                         const wchar_t* title = L"");
    // Takes over a window made elsewhere (a native control) by subclassing.
    void Attach(HWND hwnd);
    // Message handler; the default does the kit's common work.
    virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT CallDefault(UINT msg, WPARAM wp, LPARAM lp);
    // Painting for drawn controls (double-buffered, GDI+ on the memory DC).
    // The background under the control is already painted when it runs.
    virtual void Paint(HDC dc, const RECT& client) {}
    // What children see behind them (in this window's client coordinates);
    // true when something was drawn. The default draws nothing, so children
    // see through to the parent's backdrop.
    virtual bool PaintBackdrop(HDC dc, const RECT& client);
    // True when PaintBackdrop covers the whole client with opaque pixels:
    // nothing behind this window then needs painting for its children.
    virtual bool BackdropIsOpaque() const { return false; }
    // The window's own canvas when dc is it (in a paint), else null.
    PixelSurface* CanvasFor(HDC dc) const;
    // True when the mouse is over the window (between enter and leave).
    bool hovered() const { return hovered_; }

private:
    static LRESULT CALLBACK KitProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    WNDPROC native_proc_ = nullptr;
    // The off-screen canvas of drawn windows, kept while the size stays.
    std::unique_ptr<PixelSurface> canvas_;
    bool hovered_ = false;
    bool tracking_ = false;
};

// A child control of the kit. Parent is any window handle: a form, a skin
// host, a group box, a page of a page container, or another module's window.
class Control : public Window {};

// Lets msg reach the window from processes with fewer rights (Explorer, a
// second start of the program) when this one runs elevated.
void AllowMessageFromAnyProcess(HWND hwnd, UINT msg);

}  // namespace quavio::forms
