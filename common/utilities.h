// Small Windows utilities: the open-file dialog, file name parts, a delay
// that keeps the thread's windows responsive, the cursor test of hover
// timers and making a window the child of another. IsOnline lives in
// common/online.h; TextAfterLast in common/text_search.h.
#pragma once
#include <windows.h>

#include <string>

#include "common/text_search.h"

namespace quavio {

// The chosen path, or "" when cancelled. The filter is "name|pattern|...".
std::string OpenFileDlg(const std::string& title = "打开文件", const std::string& filter = "所有文件(*.*)|*.*",
                        HWND owner = nullptr, const std::string& start_folder = "");

bool FileExists(const std::string& path);
// The file name part of a path (after the last \, / or :), without its
// extension unless keep_extension. Lead-byte aware.
std::string FileTitle(const std::string& path, bool keep_extension = false);
// The extension with its dot, "" when there is none.
std::string FileExtension(const std::string& path);

// Units of DelayPumping; any other unit value is itself the factor.
enum DelayUnit { kMilliseconds = 0, kSeconds = 1, kMinutes = 2, kHours = 3 };
// Waits while dispatching the thread's messages. A WM_QUIT taken meanwhile is
// posted again and ends the wait early.
void DelayPumping(int amount, int unit = kMilliseconds);
// Dispatches the messages waiting for this thread; false when it took (and
// re-posted) WM_QUIT.
bool PumpWaitingMessages();

// True when the cursor lies outside the rectangle (edges count as inside).
bool MouseInWindowTick(int left, int top, int width, int height);

// Makes the window a child of the parent at (x, y); a width or height below 0
// keeps the window's current one.
void EmbedAsChild(HWND parent, HWND window, int x, int y, int width = -1, int height = -1);

}  // namespace quavio
