// Lyricon's host window: the floating toolbar over the two line windows,
// its timers (the two sweeps and the hover check), lock, show and hide,
// font and colours from the configuration, and the lyrics search window.
// Everything here runs on the thread that created it; other threads go
// through RunOnHostThread.
#pragma once
#include <stdint.h>

#include <atomic>
#include <functional>
#include <string>

#include "modules/lyricon/core/sweep.h"
#include "modules/lyricon/line/lumen_line_window.h"
#include "modules/lyricon/search_window.h"
#include "platform/forms/forms.h"

namespace quavio::lyricon {

class LyricsHost : public SweepPort {
public:
    LyricsHost(LumenLineWindow (&lines)[2]);
    ~LyricsHost() override;

    bool Create();
    HWND hwnd() const { return form_.hwnd(); }
    bool OnHostThread() const;
    // Runs fn on the host thread and waits for it.
    void RunOnHostThread(const std::function<void()>& fn);

    // The player command entry; codes go to it only when it is readable.
    void SetCallback(const void* callback) { callback_ = callback; }
    void Report(int32_t code);

    void ShowLyrics(int32_t visible);
    void Lock(int32_t lock);
    void PlayState(int32_t playing);
    void ApplyFont(const int* size, bool render_and_store);
    void ApplyColours();
    void SetPosition(int32_t position, bool resync);
    // Lyricon_解析歌词 on any thread; returns at once. The song becomes
    // current on the host thread; a worker reads the file, or else asks the
    // lyrics service (a text over 200 bytes is stored), and parses it; the
    // table is swapped in on the host thread only while that song is still
    // the current one.
    void LoadSong(const std::string& path, const SongInfo& song);
    // The song given to the latest LoadSong, counted from 1.
    uint32_t SongGeneration() const { return song_generation_.load(); }

    // SweepPort
    void ShowLine(int window, const std::string& text, int percent) override;
    void SetTimer(int timer, int interval_ms) override;
    int64_t NowMs() override;

private:
    void CreateToolbar();
    void PlaceLines(int x, int y);
    void ShowIdle(const IdleDisplay& d);
    void ShowToolbar();
    void OnHover(int32_t value, int32_t extra);
    void HoverTick();
    void FontStep(int delta);
    void FitLines();
    void BeginSong(const SongInfo& song);
    struct Loaded;
    void Apply(const Loaded& loaded);
    void RunTimers(bool run);

    LumenLineWindow (&lines_)[2];
    Sweep sweep_;
    forms::Form form_;
    forms::SkinHost skin_;
    forms::ImageButton menu_, previous_, play_, next_, larger_, smaller_, settings_, slower_, faster_, lock_,
        close_;
    forms::Timer sweep_timer_[2];
    int sweep_interval_[2] = {0, 0};  // what the sweep asked for; run only while shown
    bool shown_ = false;
    forms::Timer hover_timer_;
    SearchWindow search_;
    SongInfo song_;
    std::atomic<uint32_t> song_generation_{0};
    const void* callback_ = nullptr;
    DWORD thread_id_ = 0;
};

}  // namespace quavio::lyricon
