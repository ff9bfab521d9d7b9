#include "common/paths.h"

#include <windows.h>

#include <vector>

#include "common/config_keys.h"
#include "common/gbk_scan.h"

namespace quavio {

std::string ProgramFolder() {
    std::vector<char> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return ".";
        if (n < buf.size()) break;
        buf.resize(buf.size() * 2);
    }
    return FolderOf(buf.data());
}

std::string FolderOf(const std::string& path) {
    size_t pos = LastByteOutsideDbcs(path, '\\');
    if (pos == std::string::npos) return std::string();
    return path.substr(0, pos);
}

std::string DownloadFolderFor(const std::string& configured) {
    if (configured.empty()) return ProgramFolder() + cfg::kDownloadDirTail;
    bool drive = configured.size() >= 3 && configured[1] == ':' && configured[2] == '\\';
    bool unc = configured.compare(0, 2, "\\\\") == 0;
    if (drive || unc) return configured;
    return ProgramFolder() + "\\" + configured;
}

bool EnsureFolder(const std::string& path) {
    if (path.empty()) return false;
    DWORD attr = GetFileAttributesA(path.c_str());
    if (attr != INVALID_FILE_ATTRIBUTES) return (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
    std::string parent = FolderOf(path);
    if (!parent.empty() && parent != path && parent.back() != ':') EnsureFolder(parent);
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace quavio
