// The test executable's own data\config.ini, written whole (GBK, CRLF).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "common/config.h"
#include "common/paths.h"

namespace quavio::test {

inline void WriteConfigLines(const std::vector<std::string>& lines) {
    EnsureFolder(ProgramFolder() + "\\data");
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    HANDLE f = CreateFileA(ConfigPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD n = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    CloseHandle(f);
}

inline void RemoveConfigFile() { DeleteFileA(ConfigPath().c_str()); }

}  // namespace quavio::test
