// Test support: a private copy of the shipped, empty playlist database, and
// an Outside that records what the playlist asked of the world.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/config_keys.h"
#include "modules/playlist/playlist/outside.h"
#include "platform/store/store.h"

namespace quavio::playlist::testing {

inline std::string ShippedDatabase() {
    const char* dist = getenv("QUAVIO_DIST_DIR");
    return std::string(dist ? dist : ".") + "/config.mdb";
}

inline bool CopyBytes(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return static_cast<bool>(out);
}

// A fresh copy of the shipped file under a name unique to this test.
inline std::string FreshDatabase(const std::string& name) {
    std::string path = "pl_" + name + ".mdb";
    remove(path.c_str());
    remove((path + "-journal").c_str());
    if (!CopyBytes(ShippedDatabase(), path)) return std::string();
    return path;
}

// A second connection that reads inside an open transaction: it holds the
// file's shared lock, so another connection can begin and write but cannot
// commit (BUSY) until Release.
class ReaderLock {
public:
    explicit ReaderLock(const std::string& path) {
        if (db_.Open(path, cfg::kDbPasswordDefault) != store::OpenResult::kOk || !db_.Execute("BEGIN")) return;
        reading_ = db_.Query("SELECT * FROM 歌曲列表");
        held_ = reading_.ok();
    }
    bool held() const { return held_; }
    void Release() {
        reading_.Close();
        db_.Rollback();
        db_.Close();
        held_ = false;
    }

private:
    store::Database db_;
    store::RecordSet reading_;
    bool held_ = false;
};

class RecordingOutside : public Outside {
public:
    struct PlayCall {
        std::string title, address, lyrics;
    };

    void Play(const std::string& title, const std::string& address, const std::string& lyrics) override {
        plays.push_back({title, address, lyrics});
    }
    void RefreshHost() override { ++host_refreshes; }
    uint32_t Tick() override { return tick; }
    std::string DataFolder() override { return data_folder; }
    bool FileExists(const std::string& path) override { return existing.count(path) > 0; }
    void ShowInFolder(const std::string& path) override { shown_in_folder.push_back(path); }
    void OpenAddress(const std::string& url) override { opened.push_back(url); }
    bool RemoveFile(const std::string& path) override {
        deleted.push_back(path);
        return existing.erase(path) > 0;
    }
    std::vector<std::string> ListFolder(const std::string& folder) override {
        listed_folders.push_back(folder);
        return folder_files;
    }
    bool AskYesNo(const std::string& text) override {
        asked.push_back(text);
        return answer_yes;
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void FatalOpenFailure(const std::string& text) override { fatal.push_back(text); }
    std::string ChooseFiles(const std::string& title, const std::string& filter,
                            const std::string& start) override {
        dialogs.push_back(title + "|" + filter + "|" + start);
        return files_answer;
    }
    std::string ChooseFolder(const std::string& title, const std::string& start) override {
        dialogs.push_back(title + "|" + start);
        return folder_answer;
    }

    // Settings.
    uint32_t tick = 0;
    std::string data_folder = "C:\\Quavio";
    std::map<std::string, bool> existing;
    std::vector<std::string> folder_files;
    bool answer_yes = false;
    std::string files_answer, folder_answer;

    // Records.
    std::vector<PlayCall> plays;
    int host_refreshes = 0;
    std::vector<std::string> shown_in_folder, opened, deleted, listed_folders, asked, errors, fatal, dialogs;
};

}  // namespace quavio::playlist::testing
