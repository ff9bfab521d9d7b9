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
constexpr int32_t kSeekStepMs = 5000;
constexpr int32_t kVolumeAfterSilence = 70;

struct Ports {
    Engine& engine;
    Lyrics& lyrics;
    Playlist& playlist;
    Resolver& resolver;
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

    // The play export: the stream handle, 0 when the engine cannot open the
    // source, -1 when the source is blank or a hash resolves to nothing.
    int32_t PlaySource(const std::string& title, const std::string& source,
                       const std::string& lyrics_path, const std::string& hash);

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
    void SeekBy(int32_t ms);
    void StepVolume(int32_t delta);
    void ResyncLyrics();

    Ports p_;
    Stream stream_ = 0;
    int32_t current_row_ = 0;
    int32_t saved_volume_ = 0;
    bool dragging_ = false;
    bool locked_ = false;
};

}  // namespace quavio::playcore
