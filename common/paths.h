// The program's folder and the files beside it.
#pragma once
#include <string>

namespace quavio {

// Folder of the running executable, without a trailing backslash (GBK).
std::string ProgramFolder();

// The folder that holds data\, config.mdb, lrc\, image\, tmp\ and the
// default download folder, without a trailing backslash: the program folder
// when the program may write there (a portable install), else the user's
// %APPDATA%\Quavio (Program Files for a standard user), where config.mdb is
// copied from the program folder on first use. Chosen once per module, the
// same way in each. Nothing else builds these paths.
std::string DataRoot();
// The choice itself: `program` when writable, else `per_user` (created, with
// config.mdb copied in when it has none); `program` when both fail.
std::string ChooseDataRoot(const std::string& program, const std::string& per_user);

// Where downloads go for the 下载目录 setting: an empty setting means the
// program's own download folder (data root + "\音乐"), and a relative one
// lies in the data root, never in the current directory.
std::string DownloadFolderFor(const std::string& configured);

// Creates a folder and its missing parents; true when it exists afterwards.
bool EnsureFolder(const std::string& path);

// The folder part of a path (up to its last backslash), lead-byte aware.
std::string FolderOf(const std::string& path);

}  // namespace quavio
