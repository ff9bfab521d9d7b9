// Test support for 播放列表.dll under a host: the test folder (the program's
// folder for the module), fresh databases, host windows, the fake
// Playcore's log, child processes of playlist_host.exe.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/binder.h"
#include "common/config.h"
#include "common/config_keys.h"
#include "common/paths.h"
#include "modules/contract/names.h"
#include "platform/store/store.h"

namespace quavio::playlist::testing {

namespace n = quavio::names;

inline std::string Folder() { return quavio::ProgramFolder(); }

inline std::string ShippedDatabase() {
    const char* dist = getenv("QUAVIO_DIST_DIR");
    std::string d = dist ? dist : ".";
    for (char& c : d)
        if (c == '/') c = '\\';
    return d + "\\config.mdb";
}

// A fresh copy of the shipped database as <folder>\config.mdb, and the
// default password in <folder>\data\config.ini (or the given one).
inline void PrepareFolder(const std::string& folder, bool with_db = true, const char* password = nullptr) {
    EnsureFolder(folder);
    std::string db = folder + "\\config.mdb";
    DeleteFileA(db.c_str());
    DeleteFileA((db + "-journal").c_str());
    if (with_db) {
        ASSERT_TRUE(CopyFileA(ShippedDatabase().c_str(), db.c_str(), FALSE)) << ShippedDatabase();
    }
    IniFile ini(folder + "\\data\\config.ini");
    if (password) ini.WriteText(cfg::kDatabase, cfg::kDbPassword, password);
    else ini.DeleteKey(cfg::kDatabase, cfg::kDbPassword);
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    return out;
}

// Rows of the table as "title|lyrics|address", in stored order.
inline std::vector<std::string> StoredRows(const std::string& folder) {
    store::Database db;
    std::vector<std::string> out;
    if (db.Open(folder + "\\config.mdb", cfg::kDbPasswordDefault) != store::OpenResult::kOk) {
        out.push_back("<no open>");
        return out;
    }
    for (store::RecordSet rs = db.Query("SELECT * FROM 歌曲列表 ORDER BY rowid"); !rs.AtEnd(); rs.Next())
        out.push_back(rs.Field(2) + "|" + rs.Field(3) + "|" + rs.Field(4));
    return out;
}

struct ChildResult {
    DWORD exit_code = 0xFFFFFFFF;
    bool finished = false;
};

// Runs exe with arguments in its folder; waits up to timeout_ms.
inline ChildResult RunChild(const std::string& exe, const std::string& args, DWORD timeout_ms) {
    ChildResult r;
    std::string cmd = "\"" + exe + "\" " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string dir = FolderOf(exe);
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
        return r;
    r.finished = WaitForSingleObject(pi.hProcess, timeout_ms) == WAIT_OBJECT_0;
    if (!r.finished) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &r.exit_code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return r;
}

inline std::string ReadFileText(const std::string& path) {
    std::string out;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return out;
    char buf[4096];
    DWORD n;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
    CloseHandle(h);
    return out;
}

}  // namespace quavio::playlist::testing
