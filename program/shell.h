// Quavio.exe: the shell that owns the main window, the settings and the
// wiring of the modules.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "common/binder.h"
#include "modules/contract/contract.h"

namespace quavio {

// Ids of the ten registered hotkeys in the order of cfg::kHotkeyKeys; 0 means
// not registered.
struct HotkeyIdRecord {
    int32_t ids[10] = {};
};

// Everything the program keeps for its whole run, built before any window.
struct Shell {
    HINSTANCE instance = nullptr;
    Binder modules;                          // module exports bound by name
    HotkeyIdRecord hotkeys;
    HWND module_windows[kSlotCount] = {};    // filled by the module initialisations
    std::vector<std::string> arguments;      // command line, without the program path
    HWND main_window = nullptr;
};

// Designed size of the main window.
constexpr int kMainWidth = 941;
constexpr int kMainHeight = 650;

// Splits a command line into arguments the Windows way: blanks separate,
// quotes group and are removed. The first argument (the program) is dropped.
std::vector<std::string> SplitCommandLine(const std::wstring& command_line);

HWND CreateMainWindow(Shell& shell);
int RunMessageLoop();

}  // namespace quavio
