// Files, folders and modules named by GBK paths. Every call here is the
// system's W form with the name converted from code page 936, so Chinese
// names work under any ANSI code page.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace quavio {

// The whole file; false when it cannot be opened or is larger than the limit.
bool ReadFileBytes(const std::string& path, std::string* bytes, size_t limit = size_t(256) << 20);
// Replaces the file with the bytes: written beside it first and moved over
// it, so a failed write leaves the old file whole.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
bool RemoveFile(const std::string& path);
bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite);
// Plain files (not folders) matching "folder\pattern".
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);
// True when a new file can be created and deleted in the folder.
bool FolderWritable(const std::string& folder);

HMODULE LoadModuleFile(const std::string& path);
std::string ModuleFilePath(HMODULE module);

}  // namespace quavio
