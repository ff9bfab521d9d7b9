#include "platform/forms/tray_icon.h"

#include <shellapi.h>

#include "platform/forms/messages.h"
#include "platform/forms/src/kit.h"

namespace quavio::forms {

namespace {
constexpr UINT kIconId = 1;
}

TrayIcon::TrayIcon() = default;

TrayIcon::~TrayIcon() {
    Remove();
    Destroy();
}

bool TrayIcon::Notify(DWORD action) {
    NOTIFYICONDATAW data{};
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    data.hWnd = hwnd();
    data.uID = kIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kMsgTrayCallback;
    data.hIcon = icon_;
    std::wstring tip = Wide(tip_);
    lstrcpynW(data.szTip, tip.c_str(), int(sizeof(data.szTip) / sizeof(data.szTip[0])));
    if (shell_notify) return shell_notify(action, data);
    return Shell_NotifyIconW(action, &data) != FALSE;
}

void TrayIcon::Offer() {
    // A busy shell can fail an add that it carried out after all; the
    // modify then finds the icon.
    shown_ = Notify(NIM_ADD) || Notify(NIM_MODIFY);
    if (shown_)
        KillTimer(hwnd(), kRetryTimerId);
    else
        SetTimer(hwnd(), kRetryTimerId, kRetryIntervalMs, nullptr);
}

bool TrayIcon::Add(HICON icon, const std::string& tip) {
    if (!hwnd()) {
        // A hidden top-level window: message-only windows do not receive
        // the TaskbarCreated broadcast.
        if (!CreateKitWindow(nullptr, Rect{0, 0, 0, 0}, WS_POPUP, WS_EX_TOOLWINDOW, L"QuavioTray"))
            return false;
        taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
        // Explorer runs with a user's rights; an elevated player still hears it.
        AllowMessageFromAnyProcess(hwnd(), taskbar_created_);
        AllowMessageFromAnyProcess(hwnd(), kMsgTrayCallback);
    }
    icon_ = icon;
    tip_ = tip;
    wanted_ = true;
    if (shown_) return Notify(NIM_MODIFY);
    Offer();
    return shown_;
}

void TrayIcon::Remove() {
    wanted_ = false;
    if (!hwnd()) return;
    KillTimer(hwnd(), kRetryTimerId);
    if (shown_) Notify(NIM_DELETE);
    shown_ = false;
}

void TrayIcon::SetTip(const std::string& tip) {
    tip_ = tip;
    if (shown_) Notify(NIM_MODIFY);
}

LRESULT TrayIcon::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kMsgTrayCallback) {
        int operation = 0;
        switch (UINT(lp)) {
        case WM_LBUTTONUP: operation = kTrayLeftClick; break;
        case WM_LBUTTONDBLCLK: operation = kTrayLeftDoubleClick; break;
        case WM_RBUTTONUP: operation = kTrayRightClick; break;
        }
        if (operation && on_click) on_click(operation);
        return 0;
    }
    if (taskbar_created_ && msg == taskbar_created_) {
        // The shell (re)started: its icons are gone, or it can take ours now.
        if (wanted_) Offer();
        return 0;
    }
    if (msg == WM_TIMER && wp == kRetryTimerId) {
        if (wanted_ && !shown_)
            Offer();
        else
            KillTimer(hwnd(), kRetryTimerId);
        return 0;
    }
    return Window::OnMessage(msg, wp, lp);
}

HICON CreateAppIcon(int size) {
    EnsureGdiplus();
    size = std::clamp(size, 16, 256);
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = size;
    header.bV5Height = -size;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                      nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) return nullptr;
    {
        Gdiplus::Bitmap canvas(size, size, size * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
        Gdiplus::Graphics g(&canvas);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.Clear(Gdiplus::Color(0, 0, 0, 0));
        float s = float(size);
        Gdiplus::LinearGradientBrush disc(Gdiplus::PointF(0, 0), Gdiplus::PointF(s, s),
                                          ToColor(palette::kAccentHover), ToColor(palette::kAccentPressed));
        g.FillEllipse(&disc, s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f);
        DrawGlyph(g, Glyph::kPlay, Gdiplus::RectF(s * 0.22f, s * 0.22f, s * 0.56f, s * 0.56f),
                  palette::kAccentText);
    }
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

}  // namespace quavio::forms
