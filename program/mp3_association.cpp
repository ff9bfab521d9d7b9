#include "program/mp3_association.h"

#include "common/file_io.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "common/utilities.h"

namespace quavio {

namespace {

constexpr const char* kProductId = "Quavio";
constexpr const char* kTypeDescription = "音乐文件";

class RegKey {
public:
    RegKey(HKEY root, const std::string& path) {
        if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_QUERY_VALUE,
                            nullptr, &key_, nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~RegKey() {
        if (key_) RegCloseKey(key_);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    void SetText(const char* name, const std::string& value) {
        if (key_)
            RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1));
    }
    void SetNumber(const char* name, DWORD value) {
        if (key_)
            RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof value);
    }

private:
    HKEY key_ = nullptr;
};

void SetDefault(const std::string& path, const std::string& value) {
    RegKey(HKEY_CLASSES_ROOT, path).SetText(nullptr, value);
}

std::string ReadDefault(const std::string& path) {
    char buffer[1024];
    LONG size = sizeof buffer;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, path.c_str(), buffer, &size) != ERROR_SUCCESS) return "";
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> SplitBars(const std::string& list) {
    std::vector<std::string> parts(1);
    for (char c : list) {
        if (c == '|')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

void NotifyShell() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

}  // namespace

std::string RunningProgramPath() { return ModuleFilePath(nullptr); }

void WriteTypeKeys(const std::string& pattern, const std::string& program_path,
                   const std::string& icon, const std::string& content_type) {
    const std::string path = program_path.empty() ? RunningProgramPath() : program_path;
    std::string ext;
    for (char c : pattern)
        if (c != '*' && c != '.') ext += c;
    const std::string ext_key = "." + ext;
    const std::string id = FileTitle(path);
    // An empty title would write over the root of HKCR's own keys.
    if (ext.empty() || id.empty()) return;

    SetDefault(ext_key, id);
    if (!content_type.empty()) RegKey(HKEY_CLASSES_ROOT, ext_key).SetText("Content Type", content_type);
    {
        RegKey keys(HKEY_CLASSES_ROOT, id);
        keys.SetNumber("BrowserFlags", 8);
        keys.SetNumber("EditFlags", 0);
    }
    SetDefault(id + "\\DefaultIcon", icon.empty() ? path + ",0" : icon);
    SetDefault(id + "\\shell", "open");
    // The path is quoted too, so a folder with blanks still opens.
    SetDefault(id + "\\shell\\open\\command", Quoted(path) + " " + Quoted("%1"));
}

void SetFileAssociation(const std::string& program_path, const std::string& extensions,
                        const std::string& icon, const std::string& description,
                        const std::string& identifier) {
    const std::string path = Trimmed(program_path);
    if (path.empty()) {
        for (const std::string& e : SplitBars(extensions)) {
            if (e.empty()) continue;
            const std::string id = ReadDefault("." + e);
            if (!id.empty()) {
                for (const char* sub : {"\\DefaultIcon", "\\Shell\\Open\\Command", "\\Shell\\Open",
                                        "\\Shell", ""})
                    RegDeleteKeyA(HKEY_CLASSES_ROOT, (id + sub).c_str());
            }
            SetDefault("." + e, "");
        }
        NotifyShell();
        return;
    }
    const std::string icon_path = icon.empty() ? path : icon;
    const std::string id = identifier.empty() ? path : identifier;
    SetDefault(id, description);
    RegKey(HKEY_CLASSES_ROOT, id).SetNumber("EditFlags", 2);
    SetDefault(id + "\\Shell\\Open\\Command", Quoted(path) + " " + Quoted("%1"));
    SetDefault(id + "\\DefaultIcon", icon_path + ",0");
    for (const std::string& e : SplitBars(extensions))
        if (!e.empty()) SetDefault("." + e, id);
    NotifyShell();
}

void ApplyDefaultPlayer(bool checked, const std::string& program_path) {
    WriteTypeKeys("*.mp3", program_path, "", kProductId);
    if (checked)
        SetFileAssociation(program_path, "mp3", "", kTypeDescription, kProductId);
    else
        SetFileAssociation("", "mp3");
}

}  // namespace quavio
