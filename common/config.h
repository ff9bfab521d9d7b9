// data\config.ini access. Every read opens the file at that moment, so a value
// written by one module is seen by the next read anywhere. The file stays a
// GBK INI file with CRLF lines (the Windows private-profile functions).
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>

namespace quavio {

// One INI file by path; writes create the file's folder when it is missing.
class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    std::string ReadText(const char* section, const char* key, const char* fallback = "") const;
    // Integer read: the default's decimal text is the INI default, and text
    // that is not a number reads as 0.
    int32_t ReadInt(const char* section, const char* key, int32_t fallback) const;
    bool WriteText(const char* section, const char* key, const std::string& value) const;
    bool WriteInt(const char* section, const char* key, int32_t value) const;
    // Writing a key with no value deletes it.
    bool DeleteKey(const char* section, const char* key) const;

private:
    std::string path_;
};

// Data root + "\data\config.ini".
std::string ConfigPath();
IniFile Config();

// An empty section means 窗口.
int32_t ReadConfigInt(const char* section, const char* key, int32_t fallback);
bool WriteConfigInt(const char* section, const char* key, int32_t value);
int32_t ReadLyricsInt(const char* key, int32_t fallback);
bool WriteLyricsInt(const char* key, int32_t value);
std::string ReadConfigText(const char* section, const char* key, const char* fallback = "");
bool WriteConfigText(const char* section, const char* key, const std::string& value);

// [热键] key with the empty text as default.
std::string ReadHotkeyText(const char* key);

// Writes 窗口左边, 窗口顶边 and 迷你模式 (1 when the width is 300 or less) of
// the window as it shows when restored, also while it is minimised.
void SaveWindowState(HWND main_window);

// The settings written with 迷你模式 for a window of this width.
inline int32_t MiniFlagForWidth(int width) { return width > 300 ? 0 : 1; }

}  // namespace quavio
