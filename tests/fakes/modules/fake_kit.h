// Shared by the fake modules: a call log beside the DLLs, argument
// formatting, and a stand-in module window that can be told (WM_COPYDATA) to
// call the program's command callback.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>

namespace fake {

// Appends one line to fake-calls.log in the folder of the fake DLLs.
void Log(const std::string& line);

std::string Text(const char* text);     // "\"...\"" or null
std::string Int(int32_t value);
std::string Window(HWND window);        // win(<class>:<title>) or 0
std::string Callback(const void* fn);   // cb or 0

// WM_COPYDATA with this dwData asks the fake to call its command callback.
// The data is the fields joined by '\x1f': the code, then one field per
// argument: "#<n>" is the number n, anything else a GBK text.
constexpr ULONG_PTR kCallCommand = 0x51FA;

struct FakeWindowOptions {
    const char* name;       // logged and used as title and class suffix
    HWND parent;            // child of it when `child`, else owned popup
    bool child;
    RECT rect;
    bool end_process_on_close;
};

// The command callback the fake was handed, called through the thunk.
void SetCommandCallback(const void* fn);
HWND CreateFakeWindow(const FakeWindowOptions& options);

}  // namespace fake
