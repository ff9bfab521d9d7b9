#include "platform/forms/picture.h"
#include "program/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    quavio::Shell shell;
    shell.instance = instance;
    quavio::InstallShell(&shell);
    quavio::forms::EnsureGdiplus();
    if (!quavio::CreateRelay(shell)) return 1;

    quavio::MainWindow window(shell);
    if (!window.Create()) return 1;
    window.Load();

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // A worker left behind at exit may still use the shell: end here, before
    // the shell is destroyed under it.
    if (quavio::ShellWorkersRunning(shell)) ExitProcess(0);
    return 0;
}
