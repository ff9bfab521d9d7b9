#include "program/main_window.h"

#include "common/binder.h"
#include "common/config.h"
#include "common/config_keys.h"
#include "common/utilities.h"
#include "modules/contract/names.h"
#include "platform/forms/program_icon.h"
#include "program/core/layout.h"
#include "program/skin_files.h"

namespace quavio {

namespace {

// The skin host's alpha, paused with messages flowing.
class HostFade : public FadeTarget {
public:
    explicit HostFade(forms::SkinHost& host) : host_(host) {}
    int Alpha() override { return host_.Alpha(); }
    void SetAlpha(int alpha) override { host_.SetAlpha(alpha); }
    void Pause(int ms) override { DelayPumping(ms); }

private:
    forms::SkinHost& host_;
};

}  // namespace

MainWindow::MainWindow(Shell& shell) : shell_(shell) {}

MainWindow::~MainWindow() {
    if (shell_.view == this) shell_.view = nullptr;
    if (icon_ && !shared_icon_) DestroyIcon(icon_);
}

bool MainWindow::Create() {
    // The tray takes the small size of the program's icon; a host without
    // the icon resource gets the mark drawn.
    icon_ = forms::ProgramIcon(GetSystemMetrics(SM_CXSMICON));
    shared_icon_ = icon_ != nullptr;
    if (!icon_) icon_ = forms::CreateAppIcon(128);
    forms::FormSpec spec;
    spec.caption = "Quavio";
    spec.bounds = {0, 0, kMainWidth, kMainHeight};
    spec.centred = true;
    if (!shared_icon_) spec.icon = icon_;
    if (!form_.Create(spec) || !host_.Create(form_)) return false;

    host_.AddCaptionButton(kCaptionSettings, forms::Glyph::kSettings);
    host_.AddCaptionButton(kCaptionSkin, forms::Glyph::kSkin);
    host_.AddCaptionButton(kCaptionLayout, forms::Glyph::kLayout);
    host_.on_caption_button = [this](int id) { OnCaptionButton(id); };
    host_.on_notify = [this](forms::NotifyKind kind, int32_t value, int32_t) { OnNotify(kind, value); };

    HWND h = host_.hwnd();
    search_box_.Create(h, {317, 8, 262, 24});
    search_box_.on_change = [this] {
        shell_.modules.Call(names::kQuickseekDll, names::kQuickSearch, search_box_.Text().c_str());
    };
    search_box_.on_focus_gained = search_box_.on_change;
    search_box_.on_focus_lost = [this] {
        shell_.modules.Call(names::kQuickseekDll, names::kQuickHide);
    };
    search_box_.on_key_down = [this](int key, int) { return OnSearchKey(key); };

    search_button_.Create(h, {561, 12, 16, 16}, forms::Glyph::kSearch);
    search_button_.on_click = [this] { StartSongSearch(shell_); };
    search_button_.on_mouse_enter = [this] { form_.SetCursor(forms::CursorKind::kHand); };
    search_button_.on_mouse_leave = [this] { form_.SetCursor(forms::CursorKind::kArrow); };

    download_button_.Create(h, {592, 8, 72, 24}, forms::Glyph::kNone, "下载列表");
    download_button_.on_click = [this] {
        shell_.modules.Call(names::kFetchdockDll, names::kFetchVisible, 0);
    };

    tray_menu_.AddItem(kTrayMain, "主界面", [this] {
        ShowRestored();
        RunFade(Fade::In);
    });
    tray_menu_.AddItem(kTrayLockLyrics, "锁定歌词", [this] {
        const bool checked = !tray_menu_.IsChecked(kTrayLockLyrics);
        tray_menu_.SetChecked(kTrayLockLyrics, checked);
        WriteLyricsInt(cfg::kLocked, checked ? 1 : 0);
    });
    tray_menu_.AddSeparator();
    tray_menu_.AddItem(kTrayExit, "退出", [this] { Quit(); });
    tray_.on_click = [this](int operation) { OnTrayClick(operation); };

    // Our own shows run a fade-in right after; a show from another process
    // (a second start) would leave the faded-out alpha, so it gets one here.
    show_check_.on_tick = [this] {
        show_check_.Stop();
        if (!fading_ && form_.IsVisible() && host_.Alpha() < 255) RunFade(Fade::In);
    };
    form_.on_shown = [this] {
        if (!fading_) show_check_.SetInterval(10);
    };
    form_.on_created = [this] { OnCreated(); };
    form_.on_moved = [this](int, int) {
        shell_.modules.Call(names::kQuickseekDll, names::kQuickMove);
    };
    form_.on_key_up = [this](int key, int) {
        // Space plays a random row, except while typing in the search box.
        if (key == VK_SPACE && !search_box_.HasFocus())
            shell_.modules.Call(names::kPlaylistDll, names::kListPlayRow, 1, 1);
        return false;
    };
    // A close from outside (task bar, Alt+F4) takes the close button's path.
    form_.on_closing = [this] {
        OnCloseButton();
        return false;
    };
    // Log-off and shutdown: Windows ends the process after WM_ENDSESSION,
    // so everything exit saves is saved before that returns.
    form_.on_message = [this](UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_QUERYENDSESSION) return TRUE;
        if (msg == WM_ENDSESSION) {
            if (wp) Quit();
            return 0;
        }
        return std::nullopt;
    };
    // A second start hands over through the notification message, also to
    // an instance that runs elevated.
    for (HWND w : {form_.hwnd(), host_.hwnd()}) forms::AllowMessageFromAnyProcess(w, forms::kNotifyMessage);

    shell_.view = this;
    shell_.main_window = form_.hwnd();
    shell_.skin_host = host_.hwnd();
    return true;
}

void MainWindow::Load() { form_.Load(false); }

void MainWindow::SetTrayLockChecked(bool checked) { tray_menu_.SetChecked(kTrayLockLyrics, checked); }

void MainWindow::RunFade(Fade fade) {
    HostFade target(host_);
    ++fading_;
    quavio::RunFade(fade, target);
    --fading_;
}

void MainWindow::ApplyCompact(bool compact) {
    const WindowSize size = compact ? kCompactSize : kExpandedSize;
    form_.SetSize(size.width, size.height);
    search_box_.Show(!compact);
    search_box_.Enable(!compact);
    shell_.playcore.Mode(BarWidthFor(compact), BarHeightFor(compact));
}

void MainWindow::ToggleLayout() {
    const forms::Rect r = form_.Bounds();
    const LayoutChange c = quavio::ToggleLayout(r.x, r.width, GetSystemMetrics(SM_CXSCREEN));
    form_.SetPosition(c.left, r.y);
    form_.SetSize(c.size.width, c.size.height);
    search_box_.Show(c.expand);
    search_box_.Enable(c.expand);
    shell_.playcore.Mode(c.bar_width, c.bar_height);
    BringWindowToTop(form_.hwnd());
}

void MainWindow::OnCaptionButton(int id) {
    switch (id) {
    case kCaptionLayout:
        ToggleLayout();
        break;
    case kCaptionSkin:
        PickSkin();
        break;
    case kCaptionSettings:
        if (shell_.settings.show) shell_.settings.show(0);
        break;
    default:
        if (id == host_.CloseButtonId()) OnCloseButton();
        break;
    }
}

void MainWindow::OnNotify(forms::NotifyKind kind, int32_t value) {
    // Tested before the hotkeys, so their lock-out never drops a hand-off.
    if (kind == forms::NotifyKind::kMessage && value == kHandOffCode) {
        OnHandOff(shell_);
        return;
    }
    DispatchHotkey(shell_, value);
}

bool MainWindow::OnSearchKey(int key) {
    switch (key) {
    case VK_RETURN:
        StartSongSearch(shell_);
        shell_.modules.Call(names::kQuickseekDll, names::kQuickHide);
        SetFocus(host_.hwnd());
        return true;
    case VK_DOWN:
    case VK_UP: {
        int32_t p = shell_.modules.Call(names::kQuickseekDll, names::kQuickPick, key);
        const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(p));
        std::string copy = text ? text : "";
        if (!copy.empty()) search_box_.SetText(copy);
        return false;
    }
    default:
        return false;
    }
}

void MainWindow::OnCloseButton() {
    RunFade(Fade::OutClose);
    if (ReadConfigInt(cfg::kWindow, cfg::kExitOnClose, cfg::kExitOnCloseDefault) == 0) {
        form_.Hide();
        return;
    }
    Quit();
}

void MainWindow::ShowRestored() {
    form_.Show();
    if (IsIconic(form_.hwnd())) ShowWindow(form_.hwnd(), SW_RESTORE);
}

void MainWindow::OnTrayClick(int operation) {
    if (operation == forms::kTrayLeftClick) {
        // A minimised window counts as hidden: the click brings it back.
        if (form_.IsVisible() && !IsIconic(form_.hwnd())) {
            RunFade(Fade::OutTray);
            form_.Hide();
        } else {
            ShowRestored();
            form_.SetTopmost(true);
            RunFade(Fade::In);
            form_.SetTopmost(false);
        }
    } else if (operation == forms::kTrayRightClick) {
        tray_menu_.PopupAtCursor(form_.hwnd());
    }
}

void MainWindow::Quit() {
    // Once: a session end or a second exit may arrive inside the exit's pauses.
    if (quitting_) return;
    quitting_ = true;
    SetHotkeysEnabled(shell_, 0);
    tray_.Remove();
    SaveWindowState(form_.hwnd());
    ExitSequence(shell_, *this);
}

bool MainWindow::LoadSkinFile(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    return host_.SetBackgroundPicture(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void MainWindow::PickSkin() {
    const std::string chosen = ChooseSkinPicture(form_.hwnd());
    if (chosen.empty()) return;
    std::string bytes;
    if (!ReadWholeFile(chosen, bytes)) return;
    // A file that is no picture is still kept as the chosen skin.
    host_.SetBackgroundPicture(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    const std::string slot = StoreSkinInSlot(chosen, bytes);
    if (!slot.empty()) WriteConfigText(cfg::kWindow, cfg::kSkin, slot);
}

}  // namespace quavio
