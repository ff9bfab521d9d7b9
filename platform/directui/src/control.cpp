#include "platform/directui/control.h"

#include "platform/directui/kit.h"
#include "platform/directui/tooltip.h"
#include "platform/forms/colour.h"

namespace quavio::dui {

namespace {
const wchar_t kSelfProp[] = L"QuavioDirectUI.Control";
}

Control::Control() = default;

Control::~Control() {
    Destroy();
    ReleaseFrame();
}

bool Control::CreateControl(HWND parent, int left, int top, int width, int height, uint32_t style) {
    if (hwnd_ || !IsWindow(parent) || !StartKit()) return false;
    DWORD ws = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (style & 0x1) ws |= WS_VISIBLE;
    HWND h = CreateWindowExW(0, KitClassName(), L"", ws, left, top, width < 0 ? 0 : width,
                             height < 0 ? 0 : height, parent, nullptr, KitInstance(), nullptr);
    if (!h) return false;
    hwnd_ = h;
    SetPropW(h, kSelfProp, this);
    SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::Proc));
    tooltip_ = std::make_unique<Tooltip>(h);
    OnNotify(kNoticeCreated);
    return true;
}

void Control::Destroy() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

bool Control::Exists() const { return hwnd_ && IsWindow(hwnd_); }

RECT Control::Bounds() const {
    RECT r{};
    if (!Exists()) return r;
    GetWindowRect(hwnd_, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int Control::Width() const {
    RECT r = Bounds();
    return r.right - r.left;
}

int Control::Height() const {
    RECT r = Bounds();
    return r.bottom - r.top;
}

Gdiplus::RectF Control::ClientRectF() const {
    RECT r{};
    if (Exists()) GetClientRect(hwnd_, &r);
    return Gdiplus::RectF(0, 0, float(r.right), float(r.bottom));
}

void Control::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                   std::optional<int> height) {
    if (!Exists()) return;
    RECT r = Bounds();
    MoveWindow(hwnd_, left.value_or(r.left), top.value_or(r.top), width.value_or(r.right - r.left),
               height.value_or(r.bottom - r.top), TRUE);
}

void Control::Show(bool visible) {
    if (Exists()) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::IsVisible() const { return Exists() && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE); }

void Control::Redraw() {
    if (Exists()) OnNotify(kNoticeRedraw);
}

bool Control::PostToSelf(UINT msg, WPARAM wp, LPARAM lp) { return Exists() && PostMessageW(hwnd_, msg, wp, lp); }

void Control::SetTooltip(const std::wstring& text) {
    tooltip_text_ = text;
    if (tooltip_) tooltip_->SetText(text);
}

void Control::Layer(int order, int present) {
    if (!Exists()) return;
    SetWindowPos(hwnd_, order == 1 ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (present && frame_dc_) {
        HDC dc = GetDC(hwnd_);
        Present(dc, nullptr);
        ReleaseDC(hwnd_, dc);
    }
}

bool Control::EnsureFrame(int width, int height) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (frame_dc_ && width == frame_width_ && height == frame_height_) return true;
    ReleaseFrame();
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    frame_bitmap_ = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    frame_dc_ = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!frame_bitmap_ || !frame_dc_) {
        ReleaseFrame();
        return false;
    }
    frame_old_ = SelectObject(frame_dc_, frame_bitmap_);
    frame_bits_ = static_cast<uint32_t*>(bits);
    frame_width_ = width;
    frame_height_ = height;
    return true;
}

void Control::ReleaseFrame() {
    graphics_.reset();
    if (frame_dc_) {
        SelectObject(frame_dc_, frame_old_);
        DeleteDC(frame_dc_);
    }
    if (frame_bitmap_) DeleteObject(frame_bitmap_);
    frame_dc_ = nullptr;
    frame_bitmap_ = nullptr;
    frame_old_ = nullptr;
    frame_bits_ = nullptr;
    frame_width_ = frame_height_ = 0;
}

Gdiplus::Graphics* Control::BeginFrame(Gdiplus::RectF* client, bool clear) {
    if (!Exists() || graphics_) return nullptr;
    Gdiplus::RectF rc = ClientRectF();
    if (!EnsureFrame(int(rc.Width), int(rc.Height))) return nullptr;
    graphics_ = std::make_unique<Gdiplus::Graphics>(frame_dc_);
    graphics_->SetPageUnit(Gdiplus::UnitPixel);
    graphics_->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    if (clear) graphics_->Clear(Gdiplus::Color(forms::palette::kSurface));
    if (client) *client = rc;
    return graphics_.get();
}

void Control::EndFrame(const RECT* part) {
    if (!graphics_) return;
    graphics_->Flush(Gdiplus::FlushIntentionSync);
    graphics_.reset();
    GdiFlush();
    if (!Exists()) return;
    HDC dc = GetDC(hwnd_);
    Present(dc, part);
    ReleaseDC(hwnd_, dc);
}

void Control::Present(HDC dc, const RECT* part) {
    if (!frame_dc_ || !dc) return;
    RECT r = part ? *part : RECT{0, 0, frame_width_, frame_height_};
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, frame_dc_, r.left, r.top, SRCCOPY);
}

const uint32_t* Control::FramePixels(int* width, int* height) const {
    if (width) *width = frame_width_;
    if (height) *height = frame_height_;
    return frame_bits_;
}

LRESULT CALLBACK Control::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Control* self = static_cast<Control*>(GetPropW(hwnd, kSelfProp));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->Dispatch(msg, wp, lp);
}

LRESULT Control::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    HWND h = hwnd_;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        RECT rc;
        GetClientRect(h, &rc);
        if (!frame_dc_ || frame_width_ != rc.right || frame_height_ != rc.bottom) OnNotify(kNoticeRedraw);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        Present(dc, &ps.rcPaint);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Present(reinterpret_cast<HDC>(wp), nullptr);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEMOVE:
        if (!tracking_) {
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, h, 0};
            tracking_ = TrackMouseEvent(&tme) != FALSE;
        }
        break;
    case WM_MOUSELEAVE:
        tracking_ = false;
        break;
    case WM_LBUTTONDOWN:
        SetFocus(h);
        break;
    case WM_LBUTTONDBLCLK: {
        LRESULT r = OnEvent(WM_LBUTTONDOWN, kDoubleClick, lp);
        return r == kUnhandled ? 0 : r;
    }
    case WM_SIZE:
        InvalidateRect(h, nullptr, FALSE);
        break;
    case WM_NCDESTROY: {
        OnNotify(kNoticeDestroyed);
        tooltip_.reset();
        RemovePropW(h, kSelfProp);
        hwnd_ = nullptr;
        return DefWindowProcW(h, msg, wp, lp);
    }
    }
    LRESULT r = OnEvent(msg, wp, lp);
    if (r != kUnhandled) return r;
    return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace quavio::dui
