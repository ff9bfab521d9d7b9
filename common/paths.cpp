/*
 * Decides which folder holds the program's data and builds folder paths as GBK strings. DataRoot
 * passes the program and per-user folders to ChooseDataRoot once and keeps the result, and
 * DownloadFolderFor resolves a setting against it. FolderOf and EnsureFolder do the path work
 * underneath.
 */
#include "common/paths.h"

#include <windows.h>
#include <shlobj.h>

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
    // The second byte of a GBK character can equal a backslash (0x5C), so a plain reverse search
    // could cut a character in half.
    size_t pos = LastByteOutsideDbcs(path, '\\');
    if (pos == std::string::npos) return std::string();
    return path.substr(0, pos);
}

namespace {

constexpr const char kDatabaseFile[] = "\\config.mdb";

std::string PerUserFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::string();
    std::string folder = WideToGbk(path);
    // A name GBK cannot hold would lead somewhere else.
    if (folder.empty() || GbkToWide(folder) != path) return std::string();
    return folder + "\\Quavio";
}

}  // namespace

std::string ChooseDataRoot(const std::string& program, const std::string& per_user) {
    // The order of the tests matters: the per-user folder is created only when the program folder
    // is not writable.
    if (FolderWritable(program) || per_user.empty() || !EnsureFolder(per_user)) return program;
    if (!PathExists(per_user + kDatabaseFile)) CopyFileTo(program + kDatabaseFile, per_user + kDatabaseFile, false);
    return per_user;
}

std::string DataRoot() {
    // Initialised on the first call, once even with several threads; a later change of folder
    // permissions has no effect until the module is loaded again.
    static const std::string root = ChooseDataRoot(ProgramFolder(), PerUserFolder());
    return root;
}

std::string DownloadFolderFor(const std::string& configured) {
    if (configured.empty()) return DataRoot() + cfg::kDownloadDirTail;
    bool drive = configured.size() >= 3 && configured[1] == ':' && configured[2] == '\\';
    bool unc = configured.compare(0, 2, "\\\\") == 0;
    if (drive || unc) return configured;
    return DataRoot() + "\\" + configured;
}

bool EnsureFolder(const std::string& path) {
    if (path.empty()) return false;
    if (PathExists(path)) return IsFolder(path);
    std::string parent = FolderOf(path);
    // Creates ancestors first and stops at the drive: "C:\a\b" recurses into "C:\a", whose parent
    // "C:" ends in a colon.
    if (!parent.empty() && parent != path && parent.back() != ':') EnsureFolder(parent);
    if (CreateDirectoryW(GbkToWide(path).c_str(), nullptr)) return true;
    // Creation also fails when another process has just made the folder, so what exists now
    // decides the result.
    return IsFolder(path);
}

}  // namespace quavio
