// The ports of playback control over the real world: the Lyricon and
// 播放列表 modules bound by name, the program's callbacks, data\config.ini,
// the file system and the tracker.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <memory>
#include <string>

#include "common/binder.h"
#include "common/latest_worker.h"
#include "common/threads.h"
#include "modules/playcore/bassplayer/bass_player.h"
#include "modules/playcore/core/ports.h"

namespace quavio::playcore {

class LyriconPeer : public Lyrics {
public:
    explicit LyriconPeer(Binder& modules) : modules_(modules) {}
    // Creates the lyrics host and hands it our command entry.
    HWND Init(HWND owner, const void* command_entry);
    void Parse(const std::string& path, const std::string& title, const std::string& hash,
               const std::string& length_text) override;
    void SetPosition(int32_t ms, int32_t resync) override;
    void PlayState(int32_t playing) override;
    void Show(int32_t visible) override;
    void Lock(int32_t lock) override;

private:
    Binder& modules_;
};

class PlaylistPeer : public Playlist {
public:
    explicit PlaylistPeer(Binder& modules) : modules_(modules) {}
    int32_t PlayRow(int32_t row, int32_t mode) override;
    int32_t PlayedRow() override;

private:
    Binder& modules_;
};

// The program's command and cursor callbacks, used only when readable.
class ProgramCallbacks : public Host {
public:
    void SetAddresses(int32_t command, int32_t cursor) {
        command_ = command;
        cursor_ = cursor;
    }
    void Command(int32_t code) override;
    // Runs the cursor callback on a short thread of its own.
    void Cursor(bool hand);

private:
    int32_t command_ = 0;
    int32_t cursor_ = 0;
};

class ConfigSettings : public Settings {
public:
    std::string LyricsFolder() override;
    int32_t Volume() override;
    void SaveVolume(int32_t volume) override;
    bool LyricsVisible() override;
    bool LyricsLocked() override;
};

class DiskFiles : public Files {
public:
    bool Exists(const std::string& path) override;
    std::string SafeFileName(const std::string& title) override;
};

// Opens web sources and song hashes on a worker (the tracker, then the
// engine) and posts the stream to the bar: `message` with wParam the
// generation and lParam the stream. A stream nobody takes is freed.
class WorkerOpener : public Opener {
public:
    WorkerOpener(std::shared_ptr<BassApi> api, UINT message) : api_(std::move(api)), message_(message) {
        worker_.SetLauncher(LaunchModuleThread);  // the module stays loaded under a job
    }
    void SetTarget(HWND bar) { bar_ = bar; }
    void Open(uint32_t generation, const std::string& source, bool resolve_first) override;

private:
    std::shared_ptr<BassApi> api_;
    UINT message_;
    HWND bar_ = nullptr;
    LatestWorker worker_;
};

}  // namespace quavio::playcore
