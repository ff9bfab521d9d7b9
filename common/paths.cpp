#include "common/paths.h"

#include <windows.h>

#include "common/config_keys.h"
#include "common/file_io.h"
#include "common/gbk_scan.h"
#include "common/text_convert.h"

namespace quavio {

std::string ProgramFolder() {
    std::string path = ModuleFilePath(nullptr);
    return path.empty() ? "." : FolderOf(path);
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
    if (PathExists(path)) return IsFolder(path);
    std::string parent = FolderOf(path);
    if (!parent.empty() && parent != path && parent.back() != ':') EnsureFolder(parent);
    if (CreateDirectoryW(GbkToWide(path).c_str(), nullptr)) return true;
    return IsFolder(path);
}

}  // namespace quavio
