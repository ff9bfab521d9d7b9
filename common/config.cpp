#include "common/config.h"

#include "common/config_keys.h"
#include "common/file_io.h"
#include "common/ini_text.h"
#include "common/int_text.h"
#include "common/paths.h"
#include "common/win_handle.h"

namespace quavio {

namespace {

const char* SectionOr(const char* section, const char* fallback) {
    return (section && *section) ? section : fallback;
}

// Writers in every module of the process (and a second instance) take this
// lock around read-modify-write, so no write loses another's.
class FileLock {
public:
    FileLock() : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\QuavioConfigWrite")) {
        if (mutex_) held_ = WaitForSingleObject(mutex_.get(), 5000) != WAIT_TIMEOUT;
    }
    ~FileLock() {
        if (held_) ReleaseMutex(mutex_.get());
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    ScopedHandle mutex_;
    bool held_ = false;
};

std::string FileText(const std::string& path) {
    std::string text;
    ReadFileBytes(path, &text, size_t(16) << 20);
    return text;
}

bool ChangeValue(const std::string& path, const char* section, const char* key, const std::string* value) {
    if (!section || !key) return false;
    FileLock lock;
    const std::string before = FileText(path);
    const std::string after = IniWithValue(before, section, key, value);
    if (after == before) return PathExists(path) || !value;
    if (value) EnsureFolder(FolderOf(path));
    return WriteFileBytes(path, after);
}

}  // namespace

std::string IniFile::ReadText(const char* section, const char* key, const char* fallback) const {
    if (section && key) {
        if (auto value = IniValue(FileText(path_), section, key)) return *value;
    }
    return fallback ? fallback : "";
}

int32_t IniFile::ReadInt(const char* section, const char* key, int32_t fallback) const {
    return TextToInt(ReadText(section, key, IntToText(fallback).c_str()));
}

bool IniFile::WriteText(const char* section, const char* key, const std::string& value) const {
    return ChangeValue(path_, section, key, &value);
}

bool IniFile::WriteInt(const char* section, const char* key, int32_t value) const {
    return WriteText(section, key, IntToText(value));
}

bool IniFile::DeleteKey(const char* section, const char* key) const {
    return ChangeValue(path_, section, key, nullptr);
}

std::string ConfigPath() { return DataRoot() + "\\data\\config.ini"; }

IniFile Config() { return IniFile(ConfigPath()); }

int32_t ReadConfigInt(const char* section, const char* key, int32_t fallback) {
    return Config().ReadInt(SectionOr(section, cfg::kWindow), key, fallback);
}

bool WriteConfigInt(const char* section, const char* key, int32_t value) {
    return Config().WriteInt(SectionOr(section, cfg::kWindow), key, value);
}

int32_t ReadLyricsInt(const char* key, int32_t fallback) {
    return ReadConfigInt(cfg::kLyrics, key, fallback);
}

bool WriteLyricsInt(const char* key, int32_t value) {
    return WriteConfigInt(cfg::kLyrics, key, value);
}

std::string ReadConfigText(const char* section, const char* key, const char* fallback) {
    return Config().ReadText(SectionOr(section, cfg::kWindow), key, fallback);
}

bool WriteConfigText(const char* section, const char* key, const std::string& value) {
    return Config().WriteText(SectionOr(section, cfg::kWindow), key, value);
}

std::string ReadHotkeyText(const char* key) { return Config().ReadText(cfg::kHotkeys, key, ""); }

namespace {

// The rectangle the window has when shown normally. A minimised (or
// maximised) window's own rectangle is not where it comes back, so it is
// taken from the placement, whose normal position is in work-area
// coordinates unless the window is a tool window.
bool NormalRect(HWND window, RECT& r) {
    if (!IsIconic(window) && !IsZoomed(window)) return GetWindowRect(window, &r) != FALSE;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(window, &placement)) return false;
    r = placement.rcNormalPosition;
    if (!(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), &info))
            OffsetRect(&r, info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top);
    }
    return true;
}

}  // namespace

void SaveWindowState(HWND main_window) {
    RECT r{};
    if (!NormalRect(main_window, r)) return;
    IniFile ini = Config();
    ini.WriteInt(cfg::kWindow, cfg::kLeft, r.left);
    ini.WriteInt(cfg::kWindow, cfg::kTop, r.top);
    ini.WriteInt(cfg::kWindow, cfg::kMini, MiniFlagForWidth(r.right - r.left));
}

}  // namespace quavio
