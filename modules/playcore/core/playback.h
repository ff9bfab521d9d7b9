// Playback control: the one stream, play and pause, previous and next under
// the play mode, the progress timer with its feed to the desktop lyrics,
// seeking, volume and mute, and the player command codes. It knows no
// window: everything goes through the ports. Platform-free.
#pragma once
#include <stdint.h>

#include <string>

#include "modules/playcore/core/byte_rate.h"
#include "modules/playcore/core/ports.h"

namespace quavio::playcore {

// Interval of the progress timer after a new song and after a resume.
constexpr int32_t kTimerAfterStart = 100;
constexpr int32_t kTimerAfterResume = 500;
// While the desktop lyrics are hidden nothing needs the position more often
// than this (the time label shows whole seconds), and each tick costs a
// wake-up of the bar's thread.
constexpr int32_t kTimerLyricsHidden = 500;
constexpr int32_t kSeekStepMs = 5000;
constexpr int32_t kVolumeAfterSilence = 70;
// The time label before a stream is open.
constexpr const char* kNoTimeText = "--/--";

struct Ports {
    Engine& engine;
    Lyrics& lyrics;
    Playlist& playlist;
    Opener& opener;
    Files& files;
    Settings& settings;
    Host& host;
    BarView& view;
};

class Playback {
public:
    explicit Playback(const Ports& ports) : p_(ports) {}
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // Bar creation: opens the output device (false when it cannot) and sets
    // the lyrics button and the volume from the settings.
    bool Start();
    // Bar closing: saves the volume and releases the device.
    void Close();

    // The play export. A local file opens at once: the stream handle, 0 when
    // the engine cannot open it. A web address or a song hash opens through
    // the opener: the old song stops, the title shows at once, the time text
    // shows kNoTimeText, and the result is 0; the song starts when Opened
    // brings its stream. A blank source gives -1 and changes nothing. The
    // newest request wins.
    int32_t PlaySource(const std::string& title, const std::string& source,
                       const std::string& lyrics_path, const std::string& hash);
    // The opener's answer for a request; one that was superseded meanwhile
    // only frees its stream. A stream of 0 ends like a file that cannot open.
    void Opened(uint32_t generation, Stream stream);
    bool loading() const { return loading_; }

    // One player command code; unknown codes do nothing.
    void Command(int32_t code);

    void PlayPause();
    void Previous();
    void Next();
    void TimerTick();
    void ProgressPressed();
    void ProgressReleased(int32_t slider_position);
    void VolumeChanged(int32_t slider_position);
    void ToggleMute();
    void ToggleLyrics();

    int32_t CurrentMode();
    Stream stream() const { return stream_; }
    int32_t current_row() const { return current_row_; }
    bool lock_flag() const { return locked_; }

private:
    // The playlist's last played row becomes the current row: a song played
    // there without us (from the search results, a double click) counts.
    void FollowPlaylist();
    struct Pending {
        std::string title, lyrics, hash;
    };
    void StopCurrent();
    // Steps 6 to 10 of playing a source, with the stream that opened (or 0).
    void StartSong(const std::string& title, Stream stream, const std::string& given_lyrics,
               const std::string& hash);
    // The progress timer at the asked interval, slower while the lyrics are
    // hidden; 0 stops it.
    void SetProgressTimer(int32_t interval_ms);
    void LyricsShownChanged(bool shown);
    void SeekBy(int32_t ms);
    void StepVolume(int32_t delta);
    void ResyncLyrics();

    Ports p_;
    Stream stream_ = 0;
    int32_t current_row_ = 0;
    int32_t saved_volume_ = 0;
    bool dragging_ = false;
    bool locked_ = false;
    uint32_t generation_ = 0;  // of the newest play request
    bool loading_ = false;     // its stream is still being opened
    int32_t timer_asked_ = 0;  // the progress timer's interval before pacing
    Pending pending_;
};

}  // namespace quavio::playcore
