// Tray icon: one notification-area icon with a tip, owned by the kit's own
// message window. Clicks arrive as on_click with the operation: 1 left
// button click, 2 left double click, 3 right button click. An icon the shell
// did not take (Explorer busy or not started yet) is offered again on a slow
// timer, and after a shell restart (TaskbarCreated) it is added again.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

#include "platform/forms/window.h"

namespace quavio::forms {

enum TrayOperation : int {
    kTrayLeftClick = 1,
    kTrayLeftDoubleClick = 2,
    kTrayRightClick = 3,
};

class TrayIcon : public Window {
public:
    // The retry timer on message_window(); tests send its WM_TIMER themselves.
    static constexpr UINT_PTR kRetryTimerId = 0x7A1;
    static constexpr UINT kRetryIntervalMs = 5000;

    TrayIcon();
    ~TrayIcon() override;  // removes the icon

    // Adds the icon; icon is not owned (keep it alive until Remove). False
    // while the shell has not taken it; it is offered again until it has.
    bool Add(HICON icon, const std::string& tip);
    void Remove();
    bool IsShown() const { return shown_; }
    void SetTip(const std::string& tip);
    std::string Tip() const { return tip_; }

    std::function<void(int operation)> on_click;
    // The shell call; empty means Shell_NotifyIconW (tests put a fake here).
    std::function<bool(DWORD action, NOTIFYICONDATAW& data)> shell_notify;

    // The window that receives kMsgTrayCallback (tests send it themselves:
    // wParam = icon id 1, lParam = the mouse message).
    HWND message_window() const { return hwnd(); }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    bool Notify(DWORD action);
    void Offer();
    HICON icon_ = nullptr;
    std::string tip_;
    bool wanted_ = false;  // between Add and Remove
    bool shown_ = false;   // the shell holds the icon
    UINT taskbar_created_ = 0;
};

// A round accent icon drawn by the kit (the player's mark), size x size
// pixels, 32 bits with alpha. Destroy with DestroyIcon.
HICON CreateAppIcon(int size);

}  // namespace quavio::forms
