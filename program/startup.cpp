// The main window's created event: the start-up proper, in its fixed order.
#include "common/binder.h"
#include "common/config.h"
#include "common/config_keys.h"
#include "common/utilities.h"
#include "modules/contract/names.h"
#include "program/core/layout.h"
#include "program/core/transparency.h"
#include "program/main_window.h"
#include "program/settings/install.h"
#include "program/skin_files.h"

namespace quavio {

namespace {

HWND AsWindow(int32_t value) { return reinterpret_cast<HWND>(static_cast<intptr_t>(value)); }

// The monitor that holds most of the window at this place, or null when it
// lies on none (a monitor since unplugged).
const MonitorRect* MonitorOf(int left, int top, WindowSize size, MonitorRect& out) {
    const RECT r{left, top, left + size.width, top + size.height};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    const HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONULL);
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return nullptr;
    out = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
    return &out;
}

}  // namespace

void MainWindow::OnCreated() {
    InstallSettings(shell_);
    shell_.arguments = SplitCommandLine(GetCommandLineW());
    EnsureSingleInstance(shell_);
    RunUpdateCheckWhenOnline(shell_);
    host_.SetTitle(form_.Caption());

    tray_menu_.SetChecked(kTrayLockLyrics,
                          ReadLyricsInt(cfg::kLocked, cfg::kLockedDefault) == 1);
    if (ReadConfigInt(cfg::kHotkeys, cfg::kHotkeysOn, cfg::kHotkeysOnDefault) == 1)
        SetHotkeysEnabled(shell_, 1);
    tray_.Add(icon_, "Quavio");

    const std::string skin = ReadConfigText(cfg::kWindow, cfg::kSkin);
    if (FileExists(skin)) LoadSkinFile(skin);

    // Module windows, each kept in its slot at once.
    const HWND h = form_.hwnd();
    const HWND s = host_.hwnd();
    Binder& m = shell_.modules;
    shell_.module_windows[kSlotSeeklist] =
        shell_.seeklist.Init(h, s, 280, 60, 690, 530, CommandCallbackEntry, CursorCallbackEntry);
    const forms::Rect now = form_.Bounds();
    shell_.module_windows[kSlotPlaycore] =
        AsWindow(m.Call(names::kPlaycoreDll, names::kPlayInit, h, s, 0,
                        now.height - kDesignedBarHeight, now.width, kDesignedBarHeight,
                        CommandCallbackEntry, CursorCallbackEntry));
    shell_.module_windows[kSlotPlaylist] = AsWindow(
        m.Call(names::kPlaylistDll, names::kListInit, h, s, 1, 60, 280, 530, CommandCallbackEntry));
    if (!shell_.module_windows[kSlotQuickseek])
        shell_.module_windows[kSlotQuickseek] = AsWindow(
            m.Call(names::kQuickseekDll, names::kQuickInit, h, search_box_.hwnd(), 0x52010001,
                   0x06010000, reinterpret_cast<intptr_t>(&CommandCallbackEntry)));
    shell_.module_windows[kSlotDownload] = AsWindow(m.Call(names::kDownloadDll, names::kDownloadInit, h));

    if (ReadConfigInt(cfg::kWindow, cfg::kRestorePos, cfg::kRestorePosDefault) == 1) {
        const bool compact = ReadConfigInt(cfg::kWindow, cfg::kMini, cfg::kMiniDefault) == 1;
        if (compact) {
            ApplyCompact(true);
        } else {
            search_box_.Show(true);
            search_box_.Enable(true);
            shell_.playcore.Mode(BarWidthFor(false), BarHeightFor(false));
        }
        MonitorRect monitor{};
        const forms::Rect r = form_.Bounds();
        const WindowSize size{r.width, r.height};
        const WindowSize primary{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const int left = ReadConfigInt(cfg::kWindow, cfg::kLeft, CentredStart(primary.width, size.width));
        const int top = ReadConfigInt(cfg::kWindow, cfg::kTop, CentredStart(primary.height, size.height));
        const WindowStart start = RestoredPlacement(left, top, size, MonitorOf(left, top, size, monitor), primary);
        form_.SetPosition(start.left, start.top);
    }

    host_.SetAlpha(0);
    form_.Show();
    RunFade(Fade::In);

    host_.SetTransparency(MainTransparency(ReadConfigText(cfg::kWindow, cfg::kWindowAlpha)));
    shell_.seeklist.SetListAlpha(ReadConfigInt(cfg::kWindow, cfg::kListAlpha, cfg::kListAlphaDefault));
    m.Call(names::kPlaylistDll, names::kListAlpha,
           ReadConfigInt(cfg::kWindow, cfg::kListAlpha, cfg::kListAlphaDefault));

    if (!shell_.arguments.empty()) {
        const std::string& path = shell_.arguments.front();
        m.Call(names::kPlaylistDll, names::kListInsert, FileTitle(path).c_str(), "", path.c_str(),
               "0", "", 1);
    }
    InsertPendingHandOffs(shell_);
}

}  // namespace quavio
