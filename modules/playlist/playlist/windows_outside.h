// The playlist's outside world on Windows: Playcore bound by name, the
// shell, the kit's message boxes and the common dialogs.
#pragma once
#include <windows.h>

#include "common/binder.h"
#include "modules/playlist/playlist/outside.h"

namespace quavio::playlist {

class WindowsOutside : public Outside {
public:
    // host: the window to refresh after a play; owner: of dialogs and boxes.
    WindowsOutside(HWND host, HWND owner) : host_(host), owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }

    void Play(const std::string& title, const std::string& address, const std::string& lyrics) override;
    void RefreshHost() override;
    uint32_t Tick() override;
    std::string DataFolder() override;
    bool FileExists(const std::string& path) override;
    void ShowInFolder(const std::string& path) override;
    void OpenAddress(const std::string& url) override;
    bool RemoveFile(const std::string& path) override;
    std::vector<std::string> ListFolder(const std::string& folder) override;
    bool AskYesNo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void FatalOpenFailure(const std::string& text) override;
    std::string ChooseFiles(const std::string& title, const std::string& filter,
                            const std::string& start_folder) override;
    std::string ChooseFolder(const std::string& title, const std::string& start_folder) override;

private:
    HWND host_;
    HWND owner_;
    Binder binder_;
};

}  // namespace quavio::playlist
