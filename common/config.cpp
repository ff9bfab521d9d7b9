#include "common/config.h"

#include <vector>

#include "common/config_keys.h"
#include "common/int_text.h"
#include "common/paths.h"

namespace quavio {

namespace {

const char* SectionOr(const char* section, const char* fallback) {
    return (section && *section) ? section : fallback;
}

}  // namespace

std::string IniFile::ReadText(const char* section, const char* key, const char* fallback) const {
    std::vector<char> buf(512);
    for (;;) {
        DWORD n = GetPrivateProfileStringA(section, key, fallback ? fallback : "", buf.data(),
                                           static_cast<DWORD>(buf.size()), path_.c_str());
        // n == size - 1 means the value may have been cut.
        if (n + 1 < buf.size() || buf.size() >= (1u << 20)) return std::string(buf.data(), n);
        buf.resize(buf.size() * 4);
    }
}

int32_t IniFile::ReadInt(const char* section, const char* key, int32_t fallback) const {
    return TextToInt(ReadText(section, key, IntToText(fallback).c_str()));
}

bool IniFile::WriteText(const char* section, const char* key, const std::string& value) const {
    EnsureFolder(FolderOf(path_));
    return WritePrivateProfileStringA(section, key, value.c_str(), path_.c_str()) != FALSE;
}

bool IniFile::WriteInt(const char* section, const char* key, int32_t value) const {
    return WriteText(section, key, IntToText(value));
}

bool IniFile::DeleteKey(const char* section, const char* key) const {
    return WritePrivateProfileStringA(section, key, nullptr, path_.c_str()) != FALSE;
}

std::string ConfigPath() { return ProgramFolder() + "\\data\\config.ini"; }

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

void SaveWindowState(HWND main_window) {
    RECT r{};
    if (!GetWindowRect(main_window, &r)) return;
    IniFile ini = Config();
    ini.WriteInt(cfg::kWindow, cfg::kLeft, r.left);
    ini.WriteInt(cfg::kWindow, cfg::kTop, r.top);
    ini.WriteInt(cfg::kWindow, cfg::kMini, MiniFlagForWidth(r.right - r.left));
}

}  // namespace quavio
