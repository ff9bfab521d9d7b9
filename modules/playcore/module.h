// Playcore's one module object: the player, the peers, the bar and playback
// control, created at the first export call. Exports and window events run
// inside Guard: a C++ exception shows the module's error message and ends
// the process.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <memory>
#include <string>

#include "common/binder.h"
#include "modules/playcore/bassplayer/bass_player.h"
#include "modules/playcore/core/error_text.h"
#include "modules/playcore/core/playback.h"
#include "modules/playcore/engine.h"
#include "modules/playcore/peers.h"
#include "modules/playcore/player_bar.h"

namespace quavio::playcore {

// What 播放接口_初始化 was given.
struct PlayerHostInfo {
    HWND host = nullptr;       // kept, never used
    HWND skin_host = nullptr;  // the bar is embedded into it
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t command_callback = 0;
    int32_t cursor_callback = 0;
};

class PlaycoreModule {
public:
    PlaycoreModule();
    ~PlaycoreModule();

    HWND Init(const PlayerHostInfo& info, const void* command_entry);
    int32_t Play(std::string title, std::string source, std::string lyrics, std::string hash);
    void Mode(int32_t width, int32_t height);
    void Command(int32_t code);

private:
    struct PlayRequest;
    BarEvents Events();
    bool OffBarThread() const;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    void Created();
    void Closing();

    std::shared_ptr<BassApi> api_;
    BassPlayer player_;
    Binder modules_;
    BassEngine engine_;
    LyriconPeer lyrics_;
    PlaylistPeer playlist_;
    WorkerOpener opener_;
    DiskFiles files_;
    ConfigSettings settings_;
    ProgramCallbacks callbacks_;
    PlayerBar bar_;
    Playback playback_;
    PlayerHostInfo info_;
    HWND lyrics_host_ = nullptr;
    DWORD bar_thread_ = 0;
};

PlaycoreModule& Module();
void DestroyModule();

[[noreturn]] void FailAndExit(int32_t number, const std::string& text);

template <class R, class Fn>
R Guard(R fallback, Fn&& fn) {
    return Guarded<R>(fallback, std::forward<Fn>(fn), FailAndExit);
}

inline void Guard(const std::function<void()>& fn) {
    Guarded<int>(0, [&] { fn(); return 0; }, FailAndExit);
}

}  // namespace quavio::playcore
