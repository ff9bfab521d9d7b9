// Everything the playlist does outside its list and its table: playing,
// the shell, message boxes, dialogs, the file system. The module implements
// it over Windows; tests record it.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace quavio::playlist {

class Outside {
public:
    virtual ~Outside() = default;

    // Playcore's 播放接口_播放(title, address, lyrics, "").
    virtual void Play(const std::string& title, const std::string& address, const std::string& lyrics) = 0;
    // A redraw request for the host window.
    virtual void RefreshHost() = 0;
    // Low 32 bits of the processor's time-stamp counter.
    virtual uint32_t Tick() = 0;

    // Holds config.mdb and lrc\ (the program folder or the per-user root).
    virtual std::string DataFolder() = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Opens the file's folder with the file selected.
    virtual void ShowInFolder(const std::string& path) = 0;
    // Opens a web address in the default browser.
    virtual void OpenAddress(const std::string& url) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // Names of the files of a folder (its own files only, "*.*"), in
    // enumeration order.
    virtual std::vector<std::string> ListFolder(const std::string& folder) = 0;

    // Information icon with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // Error icon, OK only.
    virtual void ShowError(const std::string& text) = 0;
    // The database cannot be opened: tells the user and ends the process.
    virtual void FatalOpenFailure(const std::string& text) = 0;

    // Multi-select file dialog: chosen full paths joined by CRLF, "" when cancelled.
    virtual std::string ChooseFiles(const std::string& title, const std::string& filter,
                                    const std::string& start_folder) = 0;
    // Folder dialog: the chosen folder, "" when cancelled.
    virtual std::string ChooseFolder(const std::string& title, const std::string& start_folder) = 0;
};

}  // namespace quavio::playlist
