#include "platform/forms/window.h"

#include "platform/forms/cursor.h"
#include "platform/forms/messages.h"
#include "platform/forms/picture.h"
#include "platform/forms/program_icon.h"
#include "platform/forms/src/kit.h"
#include "platform/forms/src/pixel_surface.h"

namespace quavio::forms {

namespace {

constexpr wchar_t kObjectProp[] = L"QuavioFormsObject";
constexpr wchar_t kCursorProp[] = L"QuavioFormsCursor";

ATOM RegisterKitClass(WNDPROC proc) {
    KitState& kit = Kit();
    if (kit.window_class) return kit.window_class;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // Every window shows the program's icon in its caption, taskbar button
    // and Alt+Tab.
    wc.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
    wc.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
    wc.lpszClassName = KitClassName();
    kit.window_class = RegisterClassExW(&wc);
    if (!kit.window_class && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) kit.window_class = 1;
    return kit.window_class;
}

HCURSOR CursorFor(CursorKind kind) {
    switch (kind) {
    case CursorKind::kHand: return LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));
    case CursorKind::kMove: return LoadCursorW(nullptr, MAKEINTRESOURCEW(32646));
    case CursorKind::kArrow: return LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    case CursorKind::kDefault: break;
    }
    return nullptr;
}

thread_local Window* g_creating = nullptr;

}  // namespace

// The kit's state is made first so it outlives every window (module
// globals are destroyed in reverse order of construction).
Window::Window() { Kit(); }

Window::~Window() { Destroy(); }

bool Window::IsCreated() const { return hwnd_ && IsWindow(hwnd_); }

void Window::Move(int x, int y, int width, int height) {
    if (hwnd_) MoveWindow(hwnd_, x, y, width, height, TRUE);
}

void Window::SetPosition(int x, int y) {
    if (hwnd_) SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::SetSize(int width, int height) {
    if (hwnd_)
        SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect Window::Bounds() const {
    if (!hwnd_) return {};
    RECT r{};
    GetWindowRect(hwnd_, &r);
    HWND parent = GetParent(hwnd_);
    if (parent && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect Window::ScreenBounds() const {
    if (!hwnd_) return {};
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Window::Show(bool visible) {
    if (!hwnd_) return;
    bool quiet = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD) ||
                 (GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    ShowWindow(hwnd_, visible ? (quiet ? SW_SHOWNA : SW_SHOW) : SW_HIDE);
}

bool Window::IsVisible() const { return hwnd_ && IsWindowVisible(hwnd_); }

void Window::Enable(bool enabled) {
    if (hwnd_) {
        EnableWindow(hwnd_, enabled);
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

bool Window::IsEnabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }

void Window::Focus() {
    if (hwnd_) SetFocus(hwnd_);
}

bool Window::HasFocus() const { return hwnd_ && GetFocus() == hwnd_; }

void Window::Redraw() {
    if (hwnd_) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void AllowMessageFromAnyProcess(HWND hwnd, UINT msg) {
    if (hwnd && msg) ChangeWindowMessageFilterEx(hwnd, msg, MSGFLT_ALLOW, nullptr);
}

void Window::Destroy() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

Window* Window::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId()) return nullptr;
    // The property holds objects of any module; only ours are ours to use.
    HANDLE module = GetPropW(hwnd, L"QuavioFormsModule");
    if (module != reinterpret_cast<HANDLE>(ModuleInstance())) return nullptr;
    return static_cast<Window*>(GetPropW(hwnd, kObjectProp));
}

bool Window::CreateKitWindow(HWND parent, const Rect& r, DWORD style, DWORD ex_style,
                             const wchar_t* title) {
    if (hwnd_) return false;
    if (!RegisterKitClass(&Window::KitProc)) return false;
    EnsureGdiplus();
    // Siblings never paint over each other (pop-ups such as the colour
    // palette overlap other controls).
    if (style & WS_CHILD) style |= WS_CLIPSIBLINGS;
    g_creating = this;
    HWND made = CreateWindowExW(ex_style, KitClassName(), title, style, r.x, r.y, r.width, r.height,
                                parent, nullptr, ModuleInstance(), nullptr);
    g_creating = nullptr;
    if (!made) {
        hwnd_ = nullptr;
        return false;
    }
    hwnd_ = made;
    // A later control lies above the earlier ones it overlaps (a button
    // inside an edit box), as in the form designer.
    if (style & WS_CHILD) SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void Window::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    SetPropW(hwnd, kObjectProp, this);
    SetPropW(hwnd, L"QuavioFormsModule", reinterpret_cast<HANDLE>(ModuleInstance()));
    native_proc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::SubclassProc)));
}

LRESULT CALLBACK Window::KitProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* self = static_cast<Window*>(GetPropW(hwnd, kObjectProp));
    if (!self && g_creating) {
        // First message of a window being made: bind it to its object.
        self = g_creating;
        g_creating = nullptr;
        self->hwnd_ = hwnd;
        SetPropW(hwnd, kObjectProp, self);
        SetPropW(hwnd, L"QuavioFormsModule", reinterpret_cast<HANDLE>(ModuleInstance()));
    }
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->Dispatch(msg, wp, lp);
}

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* self = static_cast<Window*>(GetPropW(hwnd, kObjectProp));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->Dispatch(msg, wp, lp);
}

LRESULT Window::CallDefault(UINT msg, WPARAM wp, LPARAM lp) {
    if (native_proc_) return CallWindowProcW(native_proc_, hwnd_, msg, wp, lp);
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT Window::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    HWND hwnd = hwnd_;
    if (msg == WM_NCDESTROY) {
        WNDPROC native = native_proc_;
        RemovePropW(hwnd, kObjectProp);
        RemovePropW(hwnd, L"QuavioFormsModule");
        RemovePropW(hwnd, kCursorProp);
        LRESULT r = native ? CallWindowProcW(native, hwnd, msg, wp, lp)
                           : DefWindowProcW(hwnd, msg, wp, lp);
        if (native) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native));
        hwnd_ = nullptr;
        native_proc_ = nullptr;
        hovered_ = tracking_ = false;
        canvas_.reset();
        return r;
    }
    return OnMessage(msg, wp, lp);
}

LRESULT Window::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_MOUSEMOVE:
        if (!tracking_) {
            TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, hwnd_, 0};
            TrackMouseEvent(&t);
            tracking_ = true;
            hovered_ = true;
            InvalidateRect(hwnd_, nullptr, FALSE);
            if (on_mouse_enter) on_mouse_enter();
        }
        break;
    case WM_MOUSELEAVE:
        tracking_ = false;
        hovered_ = false;
        InvalidateRect(hwnd_, nullptr, FALSE);
        if (on_mouse_leave) on_mouse_leave();
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (msg == WM_LBUTTONDOWN) PreviewMouseDown(hwnd_);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (PreviewKey(hwnd_, int(wp), false)) return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (PreviewKey(hwnd_, int(wp), true)) return 0;
        break;
    case WM_SETCURSOR: {
        auto kind = static_cast<CursorKind>(reinterpret_cast<INT_PTR>(GetPropW(hwnd_, kCursorProp)));
        if (kind != CursorKind::kDefault && LOWORD(lp) == HTCLIENT) {
            ::SetCursor(CursorFor(kind));
            return TRUE;
        }
        break;
    }
    case kMsgCursorChanged: {
        POINT p;
        GetCursorPos(&p);
        HWND under = WindowFromPoint(p);
        if (under && (under == hwnd_ || IsChild(hwnd_, under))) {
            auto kind = WindowCursor(hwnd_);
            ::SetCursor(kind == CursorKind::kDefault ? CursorFor(CursorKind::kArrow) : CursorFor(kind));
        }
        return 0;
    }
    case kMsgPaintBackground: {
        if (native_proc_) break;
        HDC dc = reinterpret_cast<HDC>(wp);
        HWND asking = reinterpret_cast<HWND>(lp);
        // What lies behind this window, then this window's own backdrop.
        RECT client;
        GetClientRect(hwnd_, &client);
        POINT origin{0, 0};
        MapWindowPoints(asking, hwnd_, &origin, 1);
        HWND parent = GetParent(hwnd_);
        LRESULT behind = 0;
        if (parent && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD) && !BackdropIsOpaque())
            behind = SendMessageW(parent, kMsgPaintBackground, wp, lp);
        int saved = SaveDC(dc);
        OffsetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
        bool own = PaintBackdrop(dc, client);
        RestoreDC(dc, saved);
        return (behind || own) ? 1 : 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        HWND control = reinterpret_cast<HWND>(lp);
        if (control && GetParent(control) == hwnd_) {
            LRESULT brush = SendMessageW(control, kMsgReflectColour, wp, 0);
            if (brush) return brush;
        }
        break;
    }
    case WM_ERASEBKGND:
        if (!native_proc_) return 1;
        break;
    case WM_PAINT: {
        if (native_proc_) break;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        RECT client;
        GetClientRect(hwnd_, &client);
        if (!canvas_) canvas_ = std::make_unique<PixelSurface>();
        if (canvas_->Ensure(client.right, client.bottom)) {
            // Starts blank, as a new canvas would,
            // and with the DC's defaults, whatever the last paint left.
            canvas_->Clear();
            int saved = SaveDC(canvas_->dc());
            PaintBehind(hwnd_, canvas_->dc(), client);
            Paint(canvas_->dc(), client);
            RestoreDC(canvas_->dc(), saved);
            GdiFlush();
            BitBlt(dc, 0, 0, canvas_->width(), canvas_->height(), canvas_->dc(), 0, 0, SRCCOPY);
        }
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        if (native_proc_) break;
        RECT client;
        GetClientRect(hwnd_, &client);
        HDC dc = reinterpret_cast<HDC>(wp);
        PaintBehind(hwnd_, dc, client);
        Paint(dc, client);
        return 0;
    }
    }
    return CallDefault(msg, wp, lp);
}

bool Window::PaintBackdrop(HDC dc, const RECT& client) { return false; }

PixelSurface* Window::CanvasFor(HDC dc) const {
    return canvas_ && dc && canvas_->dc() == dc ? canvas_.get() : nullptr;
}

void SetWindowCursor(HWND hwnd, CursorKind kind) {
    if (!hwnd || !IsWindow(hwnd)) return;
    SetPropW(hwnd, kCursorProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kind)));
    PostMessageW(hwnd, kMsgCursorChanged, 0, 0);
}

CursorKind WindowCursor(HWND hwnd) {
    if (!hwnd) return CursorKind::kDefault;
    return static_cast<CursorKind>(reinterpret_cast<INT_PTR>(GetPropW(hwnd, kCursorProp)));
}

}  // namespace quavio::forms
