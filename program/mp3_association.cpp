/*
 * Makes the player the current user's .mp3 handler in the registry and takes that back.
 * Registering and unregistering go through UserKey, a short-lived handle to one key under the
 * classes branch, and end with a notice to the shell. Registering puts the previous .mp3 default
 * aside before replacing it, and unregistering must read it before the identifier's tree is
 * deleted. Mp3RegisteredTo reads the registry afresh, so its answer reflects what is stored and
 * not what was attempted.
 */
#include "program/mp3_association.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include "common/file_io.h"
#include "common/text_convert.h"

namespace quavio {

namespace {

constexpr wchar_t kClasses[] = L"Software\\Classes\\";
constexpr wchar_t kProgId[] = L"Quavio";
constexpr wchar_t kExtension[] = L".mp3";
constexpr wchar_t kOpenWith[] = L".mp3\\OpenWithProgids";
// The user's .mp3 default before ours, kept in our identifier's key.
constexpr wchar_t kFormerDefault[] = L"QuavioFormerDefault";
constexpr const char* kTypeDescription = "音乐文件";

// Owns one registry handle. A failed open or create leaves it null, and then the setters and
// readers return false and Delete does nothing, so callers can chain calls without testing the
// key.
class UserKey {
public:
    UserKey(const std::wstring& sub, bool create) {
        const std::wstring path = kClasses + sub;
        LONG r = create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                          KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key_, nullptr)
                        : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE | KEY_QUERY_VALUE, &key_);
        if (r != ERROR_SUCCESS) key_ = nullptr;
    }
    ~UserKey() {
        if (key_) RegCloseKey(key_);
    }
    // A copy would close the same handle twice.
    UserKey(const UserKey&) = delete;
    UserKey& operator=(const UserKey&) = delete;

    explicit operator bool() const { return key_ != nullptr; }

    bool SetText(const wchar_t* name, const std::wstring& value) {
        // The size is in bytes and includes the terminator: "open" is (4 + 1) * 2 = 10.
        return key_ && RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    bool SetNumber(const wchar_t* name, DWORD value) {
        return key_ && RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                      sizeof value) == ERROR_SUCCESS;
    }
    bool SetEmpty(const wchar_t* name) {
        return key_ && RegSetValueExW(key_, name, 0, REG_NONE, nullptr, 0) == ERROR_SUCCESS;
    }
    // The text of a REG_SZ value; false when there is none.
    bool Text(const wchar_t* name, std::wstring* out) const {
        out->clear();
        if (!key_) return false;
        wchar_t buffer[2048] = {};
        // One wchar_t of the zeroed buffer is held back, so data stored without a terminator still
        // ends in one. A value over 4094 bytes makes the query fail, and the result is false with
        // empty text.
        DWORD size = sizeof buffer - sizeof(wchar_t), type = 0;
        if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
            type != REG_SZ)
            return false;
        *out = buffer;
        return true;
    }
    void Delete(const wchar_t* name) {
        if (key_) RegDeleteValueW(key_, name);
    }
    bool Empty() const {
        DWORD subkeys = 0, values = 0;
        return key_ && RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                        nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
               subkeys == 0 && values == 0;
    }

private:
    HKEY key_ = nullptr;
};

bool SetDefault(const std::wstring& sub, const std::wstring& value) {
    return UserKey(sub, true).SetText(nullptr, value);
}

std::wstring ReadDefault(const std::wstring& sub) {
    std::wstring value;
    UserKey(sub, false).Text(nullptr, &value);
    return value;
}

void DeleteIfEmpty(const std::wstring& sub) {
    // The temporary closes its handle at the end of this statement, before the key is deleted. A
    // key that did not open counts as not empty and is left alone.
    bool empty = UserKey(sub, false).Empty();
    if (empty) RegDeleteKeyW(HKEY_CURRENT_USER, (kClasses + sub).c_str());
}

// Both parts are quoted so that spaces do not split them: C:\My Music\q.exe becomes "C:\My
// Music\q.exe" "%1".
std::wstring CommandFor(const std::wstring& path) { return L"\"" + path + L"\" \"%1\""; }

void NotifyShell() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

bool WindowsAtLeast(DWORD major, DWORD minor) {
    // The true version, whatever the manifest lets GetVersionEx say.
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    auto get = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof v;
    if (!get || get(&v) != 0) return false;
    // For (6, 2), version 10.0 passes on the major number, while 6.1 fails because 1 < 2.
    return v.dwMajorVersion > major || (v.dwMajorVersion == major && v.dwMinorVersion >= minor);
}

bool OpenQuietly(const wchar_t* file, const wchar_t* parameters) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

}  // namespace

std::string RunningProgramPath() { return ModuleFilePath(nullptr); }

bool RegisterMp3(const std::string& program_path) {
    const std::wstring path = GbkToWide(program_path);
    if (path.empty()) return false;
    const std::wstring former = ReadDefault(kExtension);
    bool ok = true;
    {
        UserKey id(kProgId, true);
        // The call stands before "&& ok", so a failed step does not keep the later ones from
        // running.
        ok = id.SetText(nullptr, GbkToWide(kTypeDescription)) && ok;
        ok = id.SetNumber(L"EditFlags", 2) && ok;
        ok = id.SetNumber(L"BrowserFlags", 8) && ok;
        // When .mp3 already names our identifier, the default kept earlier must stay; storing our
        // own name would lose it.
        if (!former.empty() && former != kProgId) ok = id.SetText(kFormerDefault, former) && ok;
    }
    ok = SetDefault(std::wstring(kProgId) + L"\\DefaultIcon", path + L",0") && ok;
    ok = SetDefault(std::wstring(kProgId) + L"\\shell", L"open") && ok;
    ok = SetDefault(std::wstring(kProgId) + L"\\shell\\open\\command", CommandFor(path)) && ok;
    ok = UserKey(kOpenWith, true).SetEmpty(kProgId) && ok;
    ok = SetDefault(kExtension, kProgId) && ok;
    NotifyShell();
    return ok && Mp3RegisteredTo(program_path);
}

void UnregisterMp3() {
    std::wstring former;
    UserKey(kProgId, false).Text(kFormerDefault, &former);
    {
        UserKey ext(kExtension, false);
        std::wstring current;
        // The default is given back only while it is still ours, so a choice made since then
        // survives.
        if (ext.Text(nullptr, &current) && current == kProgId) {
            if (former.empty())
                ext.Delete(nullptr);
            else
                ext.SetText(nullptr, former);
        }
    }
    UserKey(kOpenWith, false).Delete(kProgId);
    // The inner key goes first: .mp3 counts as empty only once it has no subkeys.
    DeleteIfEmpty(kOpenWith);
    DeleteIfEmpty(kExtension);
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kClasses) + kProgId).c_str());
    NotifyShell();
}

bool Mp3RegisteredTo(const std::string& program_path) {
    return ReadDefault(kExtension) == kProgId &&
           ReadDefault(std::wstring(kProgId) + L"\\shell\\open\\command") == CommandFor(GbkToWide(program_path));
}

bool OpenDefaultAppsPage() {
    // Version 10.0 would pass the 6.2 test too, so it is asked first.
    if (WindowsAtLeast(10, 0)) return OpenQuietly(L"ms-settings:defaultapps", nullptr);
    if (WindowsAtLeast(6, 2))
        return OpenQuietly(L"control.exe", L"/name Microsoft.DefaultPrograms /page pageDefaultProgram");
    return false;
}

bool ApplyDefaultPlayer(bool checked, const std::string& program_path, DefaultAppsPage open_page) {
    if (!checked) {
        UnregisterMp3();
        // Read back, so the box stays ticked if the entries could not be removed.
        return Mp3RegisteredTo(program_path);
    }
    const bool registered = RegisterMp3(program_path);
    if (registered && open_page) open_page();
    return registered;
}

}  // namespace quavio
