#include "program/shell.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    quavio::Shell shell;
    shell.instance = instance;
    shell.arguments = quavio::SplitCommandLine(GetCommandLineW());
    HWND main = quavio::CreateMainWindow(shell);
    if (!main) return 1;
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    quavio::RunMessageLoop();
    return 0;
}
