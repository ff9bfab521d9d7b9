// MainWindow: the player's frame over the forms kit. Skin host with caption
// buttons (layout, skin, settings, close), the search box with its button,
// the download-list button, the tray icon with its menu, and the receiver of
// the hotkeys.
#pragma once
#include <windows.h>

#include <string>

#include "platform/forms/forms.h"
#include "program/core/fade.h"
#include "program/shell.h"

namespace quavio {

// Caption buttons of the skin host.
enum CaptionButtonId { kCaptionLayout = 1, kCaptionSkin = 2, kCaptionSettings = 3 };
// Items of the tray menu.
enum TrayItemId { kTrayMain = 1, kTrayLockLyrics = 2, kTrayExit = 3 };

class MainWindow : public MainView {
public:
    explicit MainWindow(Shell& shell);
    ~MainWindow() override;

    // Creates the hidden window and its controls; Load runs the start-up.
    bool Create();
    void Load();

    // MainView
    HWND Handle() const override { return form_.hwnd(); }
    std::string SearchText() const override { return search_box_.Text(); }
    void SetSearchText(const std::string& text) override { search_box_.SetText(text); }
    void SetTrayLockChecked(bool checked) override;

    forms::Form& form() { return form_; }
    forms::SkinHost& host() { return host_; }
    forms::Edit& search_box() { return search_box_; }
    forms::TrayIcon& tray() { return tray_; }
    forms::PopupMenu& tray_menu() { return tray_menu_; }

    void RunFade(Fade fade);
    // Applies one layout: size, search box, Playcore's bar.
    void ApplyCompact(bool compact);
    void ToggleLayout();
    void OnCloseButton();
    void OnTrayClick(int operation);
    // Shows the window, restored when it was minimised.
    void ShowRestored();
    // Tray item 退出, the close button after its fade and the end of the
    // user's session: unregister the hotkeys, remove the tray icon, save the
    // window state, exit sequence.
    void Quit();
    void PickSkin();
    bool LoadSkinFile(const std::string& path);

private:
    void OnCreated();  // the start-up proper
    void OnCaptionButton(int id);
    void OnNotify(forms::NotifyKind kind, int32_t value);
    bool OnSearchKey(int key);

    Shell& shell_;
    forms::Form form_;
    forms::SkinHost host_;
    forms::Edit search_box_;
    forms::ImageButton search_button_;
    forms::ImageButton download_button_;
    forms::TrayIcon tray_;
    forms::PopupMenu tray_menu_;
    HICON icon_ = nullptr;
    bool shared_icon_ = false;  // the executable's own, never destroyed
    int fading_ = 0;           // fades running (they nest through message pumping)
    bool quitting_ = false;
    forms::Timer show_check_;  // a show from outside (a second start) fades in
};

}  // namespace quavio
