#include "program/main_window.h"

#include "common/utilities.h"

namespace quavio {

void ExitSequence(Shell& shell, MainWindow& window) {
    if (shell.settings.is_loaded && shell.settings.is_loaded() && shell.settings.destroy)
        shell.settings.destroy();
    DelayPumping(100);
    // Workers still running use the modules and the shell: give them a
    // moment to end. One still waiting on the network is left behind; the
    // process ends before anything it uses is destroyed.
    WaitForShellWorkers(shell, kExitWorkerWaitMs);
    // The player bar ends the process from its close handler, so it goes
    // last, after every other module has saved what it saves.
    for (int slot : {kSlotSeeklist, kSlotPlaylist, kSlotQuickseek, kSlotDownload, kSlotPlaycore}) {
        HWND w = shell.module_windows[slot];
        if (w) SendMessageA(w, WM_CLOSE, 0, 0);
    }
    window.host().Destroy();
    // No player bar ended the process: the message loop ends it.
    PostQuitMessage(0);
}

}  // namespace quavio
