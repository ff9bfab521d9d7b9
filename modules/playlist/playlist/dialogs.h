// The two dialogs of the playlist: several files at once, and a folder.
#pragma once
#include <windows.h>

#include <string>

namespace quavio::playlist {

// Full paths of the chosen files joined by CRLF; "" when cancelled. The
// filter is written "name|pattern|...".
std::string OpenFilesDialog(HWND owner, const std::string& title, const std::string& filter,
                            const std::string& start_folder);
// The file dialog's answer buffer (one full path, or the folder and then
// each name, NUL-separated, ending in two NULs) as full paths joined by CRLF.
std::string ChosenPaths(const char* buffer);
// The chosen folder trimmed of blanks; "" when cancelled.
std::string BrowseFolderDialog(HWND owner, const std::string& title, UINT flags,
                               const std::string& start_folder);

}  // namespace quavio::playlist
