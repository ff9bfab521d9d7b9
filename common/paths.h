// The program's folder and the files beside it.
#pragma once
#include <string>

namespace quavio {

// Folder of the running executable, without a trailing backslash (GBK).
std::string ProgramFolder();

// Where downloads go for the 下载目录 setting: an empty setting means the
// program's own download folder (program folder + "\音乐"), and a relative
// one lies in the program folder, never in the current directory.
std::string DownloadFolderFor(const std::string& configured);

// Creates a folder and its missing parents; true when it exists afterwards.
bool EnsureFolder(const std::string& path);

// The folder part of a path (up to its last backslash), lead-byte aware.
std::string FolderOf(const std::string& path);

}  // namespace quavio
