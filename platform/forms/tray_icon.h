// Tray icon: one notification-area icon with a tip, owned by the kit's own
// message window. Clicks arrive as on_click with the operation: 1 left
// button click, 2 left double click, 3 right button click. When the shell
// restarts (TaskbarCreated) the icon is added again.
#pragma once
#include <windows.h>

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
    TrayIcon();
    ~TrayIcon() override;  // removes the icon

    // Adds the icon; icon is not owned (keep it alive while shown).
    bool Add(HICON icon, const std::string& tip);
    void Remove();
    bool IsShown() const { return shown_; }
    void SetTip(const std::string& tip);
    std::string Tip() const { return tip_; }

    std::function<void(int operation)> on_click;

    // The window that receives kMsgTrayCallback (tests send it themselves:
    // wParam = icon id 1, lParam = the mouse message).
    HWND message_window() const { return hwnd(); }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    bool Notify(DWORD action);
    HICON icon_ = nullptr;
    std::string tip_;
    bool shown_ = false;
    UINT taskbar_created_ = 0;
};

// A round accent icon drawn by the kit (the player's mark), size x size
// pixels, 32 bits with alpha. Destroy with DestroyIcon.
HICON CreateAppIcon(int size);

}  // namespace quavio::forms
