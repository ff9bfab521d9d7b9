// One line per call into a fake peer, appended to playcore_fakes.log beside
// the fake DLL. The file is closed after every line so nothing is lost when
// the process ends inside a call.
#pragma once
#include <windows.h>
#include <stdio.h>

#include <string>

namespace quavio::fakes {

inline std::string FolderOfModule(HMODULE module) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    std::string p = path;
    size_t cut = p.find_last_of('\\');
    return cut == std::string::npos ? std::string(".") : p.substr(0, cut);
}

inline HMODULE ThisModule() {
    HMODULE m = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &m);
    return m;
}

inline void LogLine(const std::string& line) {
    std::string path = FolderOfModule(ThisModule()) + "\\playcore_fakes.log";
    if (FILE* f = fopen(path.c_str(), "ab")) {
        fputs((line + "\n").c_str(), f);
        fclose(f);
    }
}

inline std::string Text(const char* p) { return p ? p : "(null)"; }

}  // namespace quavio::fakes
