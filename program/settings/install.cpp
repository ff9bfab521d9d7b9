/*
 * Connects the settings window to the shell through callbacks, and hands the shell four functions
 * that drive the window. Each of those holds a shared pointer to it, so the window lives until the
 * last one is replaced or destroyed. The callbacks refer to the shell, which must outlive them.
 */
#include "program/settings/install.h"

#include <memory>

#include "platform/forms/skin_host.h"
#include "program/core/transparency.h"
#include "program/mp3_association.h"
#include "program/settings/settings_window.h"
#include "program/shell.h"

namespace quavio {

void InstallSettings(Shell& shell) {
    settings::SettingsDeps deps;
    deps.modules = &shell.modules;
    deps.owner = [&shell] { return shell.main_window; };
    // Looked up at each call, so a main window that appears or changes after installation is
    // found; null when the handle belongs to no SkinHost.
    const auto main_host = [&shell]() -> forms::SkinHost* {
        HWND host = shell.skin_host ? shell.skin_host : forms::SkinHostOf(shell.main_window);
        return dynamic_cast<forms::SkinHost*>(forms::Window::FromHandle(host));
    };
    deps.set_main_transparency = [main_host](int transparency) {
        if (forms::SkinHost* host = main_host()) host->SetTransparency(VisibleMainTransparency(transparency));
    };
    deps.skin_picture = [main_host] {
        forms::SkinHost* host = main_host();
        return host ? host->BackgroundBytes() : std::vector<uint8_t>{};
    };
    deps.set_hotkeys_enabled = [&shell](int enable) { SetHotkeysEnabled(shell, enable); };
    // The lambda lets the default path and page arguments apply.
    deps.set_default_player = [](bool checked) { return ApplyDefaultPlayer(checked); };
    deps.is_default_player = [] { return Mp3RegisteredTo(RunningProgramPath()); };
    deps.update_lines = [&shell] { return shell.update_lines; };
    deps.clock = [&shell] { return shell.clock ? shell.clock() : uint32_t(GetTickCount()); };

    auto window = std::make_shared<settings::SettingsWindow>(std::move(deps));
    shell.settings.is_loaded = [window] { return window->IsLoaded(); };
    shell.settings.show = [window](int page) { window->Show(page); };
    shell.settings.check_lock_box = [window] { window->CheckLockBox(); };
    shell.settings.destroy = [window] { window->Destroy(); };
}

}  // namespace quavio
