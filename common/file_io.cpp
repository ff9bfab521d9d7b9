#include "common/file_io.h"

#include "common/text_convert.h"
#include "common/win_handle.h"

namespace quavio {
namespace {

DWORD Attributes(const std::string& path) {
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(GbkToWide(path).c_str());
}

class FindScope {
public:
    explicit FindScope(HANDLE h) : h_(h) {}
    ~FindScope() {
        if (h_ != INVALID_HANDLE_VALUE) FindClose(h_);
    }
    FindScope(const FindScope&) = delete;
    FindScope& operator=(const FindScope&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

bool WriteAll(const std::wstring& path, const std::string& bytes, DWORD disposition) {
    ScopedHandle f(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return false;
    DWORD wrote = 0;
    return bytes.empty() || (WriteFile(f.get(), bytes.data(), DWORD(bytes.size()), &wrote, nullptr) &&
                             wrote == bytes.size());
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string* bytes, size_t limit) {
    bytes->clear();
    if (path.empty()) return false;
    ScopedHandle f(CreateFileW(GbkToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(f.get(), &size) || static_cast<unsigned long long>(size.QuadPart) > limit) return false;
    bytes->resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes->empty() && !ReadFile(f.get(), &(*bytes)[0], DWORD(bytes->size()), &read, nullptr)) {
        bytes->clear();
        return false;
    }
    bytes->resize(bytes->empty() ? 0 : read);
    return true;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    if (path.empty()) return false;
    const std::wstring target = GbkToWide(path);
    const std::wstring temporary = target + L".new";
    if (WriteAll(temporary, bytes, CREATE_ALWAYS) &&
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(temporary.c_str());
    // A folder that allows writing the file but not creating one beside it.
    return WriteAll(target, bytes, CREATE_ALWAYS);
}

bool PathExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    DWORD attr = Attributes(path);
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool RemoveFile(const std::string& path) { return !path.empty() && DeleteFileW(GbkToWide(path).c_str()) != FALSE; }

bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite) {
    return CopyFileW(GbkToWide(from).c_str(), GbkToWide(to).c_str(), overwrite ? FALSE : TRUE) != FALSE;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::string query = folder;
    if (!query.empty() && query.back() != '\\') query += '\\';
    WIN32_FIND_DATAW fd;
    FindScope find(FindFirstFileW(GbkToWide(query + pattern).c_str(), &fd));
    if (find.get() == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(WideToGbk(fd.cFileName));
    } while (FindNextFileW(find.get(), &fd));
    return names;
}

bool FolderWritable(const std::string& folder) {
    std::wstring probe = GbkToWide(folder);
    if (!probe.empty() && probe.back() != L'\\') probe += L'\\';
    probe += L"quavio-write-check-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    HANDLE f = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    CloseHandle(f);
    return true;
}

HMODULE LoadModuleFile(const std::string& path) {
    UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE h = LoadLibraryExW(GbkToWide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetErrorMode(old_mode);
    return h;
}

std::string ModuleFilePath(HMODULE module) {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(module, &buf[0], static_cast<DWORD>(buf.size()));
        if (n == 0) return std::string();
        if (n < buf.size()) return WideToGbk(std::wstring_view(buf.data(), n));
        buf.resize(buf.size() * 2);
    }
}

}  // namespace quavio
