/*
 * Carries one stream at a time from play request to end of song. PlaySource drops the old stream,
 * then either starts a local file at once or hands the request to the opener, whose answer arrives
 * in Opened; both ways end in StartSong, which starts the timer. TimerTick feeds lyrics, time text
 * and slider, and calls Next when the song ends; the playlist then plays a row by calling back
 * into the play export. The state is shared without a lock, so calls belong on the bar's thread.
 */
#include "modules/playcore/core/playback.h"

#include "modules/contract/contract.h"
#include "modules/playcore/core/source_kind.h"

namespace quavio::playcore {

bool Playback::Start() {
    if (!p_.engine.Init()) return false;
    p_.view.SetLyricsChecked(p_.settings.LyricsVisible());
    locked_ = p_.settings.LyricsLocked();
    p_.view.SetVolume(p_.settings.Volume());
    SetProgressTimer(0);
    return true;
}

void Playback::Close() {
    p_.settings.SaveVolume(p_.view.Volume());
    p_.engine.Free();
}

int32_t Playback::PlaySource(const std::string& title, const std::string& source,
                             const std::string& given_lyrics, const std::string& hash) {
    // Tested before the generation moves on, so a blank request leaves one that is still opening
    // untouched.
    if (IsBlank(source)) return -1;
    // Local files advance it too; otherwise a web stream arriving late would replace the file now
    // playing.
    ++generation_;  // whatever is still opening is superseded
    const SourceKind kind = ClassifySource(source);
    p_.view.SetTitle(title);
    StopCurrent();
    if (kind == SourceKind::kLocalFile) {
        loading_ = false;
        StartSong(title, p_.engine.Load(source), given_lyrics, hash);
        return static_cast<int32_t>(stream_);
    }
    // Web addresses and hashes wait on the network: not on this thread.
    if (p_.view.PlayChecked()) {
        p_.view.SetPlayChecked(false);
        p_.lyrics.PlayState(0);
    }
    loading_ = true;
    // Stored before Open is called, so that even an answer given from inside that call finds its
    // request.
    pending_ = Pending{title, given_lyrics, hash};
    p_.view.SetTimeText(kNoTimeText);
    p_.view.SetProgress(0);
    SetProgressTimer(0);
    p_.opener.Open(generation_, source, kind == SourceKind::kSongHash);
    return 0;
}

void Playback::Opened(uint32_t generation, Stream stream) {
    // The generation rejects answers to older requests, loading_ a second answer to the current
    // one. Nothing else here holds such a stream, so it must be freed.
    if (generation != generation_ || !loading_) {
        if (stream) p_.engine.StreamFree(stream);
        return;
    }
    loading_ = false;
    Pending p = std::move(pending_);
    StartSong(p.title, stream, p.lyrics, p.hash);
}

void Playback::StopCurrent() {
    if (!stream_) return;
    p_.engine.Stop(stream_);
    p_.engine.StreamFree(stream_);
    stream_ = 0;
}

void Playback::StartSong(const std::string& title, Stream stream, const std::string& given_lyrics,
                     const std::string& hash) {
    stream_ = stream;
    if (!stream_) {
        // Nothing opened: the bar must not go on showing the former song's time.
        p_.view.SetTimeText(kNoTimeText);
        p_.view.SetProgress(0);
    }
    bool playing = stream_ != 0 && p_.engine.Play(stream_);
    p_.view.SetPlayChecked(playing);
    p_.lyrics.PlayState(playing ? 1 : 0);
    // Volume belongs to the stream, so each new one has to be given the slider's value.
    p_.engine.SetVolume(stream_, p_.view.Volume());
    // Runs even when nothing opened: ticks return at once on stream 0, so a failed song is not
    // skipped to the next one.
    SetProgressTimer(kTimerAfterStart);

    std::string lyrics = given_lyrics;
    // A drive path given by the caller wins without a check that it exists. Otherwise a title
    // "Song" with folder "D:\Lrc" tries "D:\Lrc\Song.lrc", and if that is absent the given text
    // goes to Parse unchanged.
    if (!IsLocalPath(lyrics)) {
        std::string candidate = WithTrailingBackslash(p_.settings.LyricsFolder()) +
                                p_.files.SafeFileName(title) + ".lrc";
        if (p_.files.Exists(candidate)) lyrics = candidate;
    }
    p_.lyrics.Parse(lyrics, title, hash, p_.engine.LengthText(stream_));
}

void Playback::PlayPause() {
    // A song that is still opening has nothing to pause yet.
    if (loading_) return;
    if (!stream_) {
        current_row_ = p_.playlist.PlayRow(1, kModeSequential);
        return;
    }
    // The button, not the engine's state, decides between pausing and resuming.
    bool playing = p_.view.PlayChecked();
    if (playing) {
        p_.engine.Pause(stream_);
        SetProgressTimer(0);
    } else {
        p_.engine.Play(stream_);
        SetProgressTimer(kTimerAfterResume);
    }
    p_.view.SetPlayChecked(!playing);
    p_.lyrics.PlayState(playing ? 0 : 1);
}

void Playback::FollowPlaylist() {
    int32_t played = p_.playlist.PlayedRow();
    // 0 means the playlist knows no row, so the row remembered here stays.
    if (played > 0) current_row_ = played;
}

void Playback::Previous() {
    FollowPlaylist();
    current_row_ = p_.playlist.PlayRow(current_row_ - 1, kModeSequential);
}

void Playback::Next() {
    int32_t mode = CurrentMode();
    FollowPlaylist();
    // With no row known yet, current_row_ is 0 and this asks for row 1.
    current_row_ = p_.playlist.PlayRow(current_row_ + 1, mode);
}

int32_t Playback::CurrentMode() {
    static constexpr int32_t kOrder[] = {kModeListLoop, kModeSingle, kModeRandom, kModeSequential};
    // The first checked mode in kOrder wins; single loop is the answer when none of these is
    // checked.
    for (int32_t mode : kOrder)
        if (p_.view.ModeChecked(mode)) return mode;
    return kModeSingleLoop;
}

void Playback::TimerTick() {
    if (!stream_) return;
    int32_t position = p_.engine.GetPosition(stream_);
    // 1,764,000 bytes become 10,000 ms.
    p_.lyrics.SetPosition(static_cast<int32_t>(MsOfBytes(position)), 0);
    p_.view.SetTimeText(p_.engine.PositionText(stream_) + "/" + p_.engine.LengthText(stream_));
    int32_t length = p_.engine.GetLength(stream_);
    // A length of 0 or less is unknown (a web stream still loading): no end
    // by position, and the slider rests at its start.
    if (!dragging_) {
        int32_t value = 0;
        if (length > 0) {
            // Dividing as double keeps the fraction and avoids integer overflow: 4,410,000 of
            // 17,640,000 bytes gives 250 thousandths.
            double v = static_cast<double>(position) / length * 1000.0;
            value = v < 0 ? 0 : v > 1000 ? 1000 : static_cast<int32_t>(v);
        }
        p_.view.SetProgress(value);
    }
    // With an unknown length only the channel state below can end the song; a stalled channel does
    // not count as ended.
    bool ended = length > 0 && position >= length;
    // A channel that stopped by itself while we believe it plays has ended too.
    if (!ended && p_.view.PlayChecked() && p_.engine.State(stream_) == ChannelState::kStopped)
        ended = true;
    if (ended) {
        // Must come before Next: starting the next song sets the timer again, and stopping it
        // afterwards would leave that song without ticks.
        SetProgressTimer(0);
        Next();
    }
}

// While this is set, ticks leave the slider where the user holds it.
void Playback::ProgressPressed() { dragging_ = true; }

void Playback::ProgressReleased(int32_t slider_position) {
    if (stream_) {
        int32_t length = p_.engine.GetLength(stream_);
        if (length > 0) {
            double target = static_cast<double>(slider_position) / 1000.0 * length;
            p_.engine.SetPosition(stream_, static_cast<int32_t>(target));
            ResyncLyrics();
        }
    }
    // Cleared without a stream as well, or the slider would stay frozen for later songs.
    dragging_ = false;
}

void Playback::SeekBy(int32_t ms) {
    if (!stream_) return;
    // 5000 ms are 882,000 bytes. The sum is made in 64 bits and capped, so the cast below cannot
    // wrap a forward seek to a negative position.
    int64_t target = p_.engine.GetPosition(stream_) + BytesOfMs(ms);
    if (target > INT32_MAX) target = INT32_MAX;
    p_.engine.SetPosition(stream_, static_cast<int32_t>(target));
    ResyncLyrics();
}

void Playback::ResyncLyrics() {
    // Reads the position back instead of using the seek target, so the lyrics follow where the
    // engine really is.
    p_.lyrics.SetPosition(static_cast<int32_t>(MsOfBytes(p_.engine.GetPosition(stream_))), 1);
}

void Playback::VolumeChanged(int32_t slider_position) {
    p_.engine.SetVolume(stream_, slider_position);
    p_.view.SetMuteChecked(slider_position <= 0);
}

void Playback::StepVolume(int32_t delta) {
    int32_t volume = p_.view.Volume() + delta;
    p_.view.SetVolume(volume < 0 ? 0 : volume > 100 ? 100 : volume);
    // Setting the view fires no change event, so the engine has to be told here, with the value
    // the view kept.
    p_.engine.SetVolume(stream_, p_.view.Volume());
}

void Playback::ToggleMute() {
    if (p_.view.MuteChecked()) {
        p_.view.SetMuteChecked(false);
        // Muting at volume 0 saves 0; unmuting would then stay silent, so 70 is used instead.
        if (saved_volume_ < 1) saved_volume_ = kVolumeAfterSilence;
        p_.engine.SetVolume(stream_, saved_volume_);
        p_.view.SetVolume(saved_volume_);
    } else {
        p_.view.SetMuteChecked(true);
        p_.engine.SetVolume(stream_, 0);
        // Has to be read before the slider goes to 0 on the next line.
        saved_volume_ = p_.view.Volume();
        p_.view.SetVolume(0);
    }
}

void Playback::ToggleLyrics() {
    bool shown = !p_.view.LyricsChecked();
    LyricsShownChanged(shown);
    p_.lyrics.Show(shown ? 1 : 0);
}

void Playback::LyricsShownChanged(bool shown) {
    p_.view.SetLyricsChecked(shown);
    // SetProgressTimer reads the lyrics button, hence the button is set first. An asked interval
    // of 100 runs at 500 while hidden and returns to 100 when shown.
    if (timer_asked_ > 0) SetProgressTimer(timer_asked_);
}

void Playback::SetProgressTimer(int32_t interval_ms) {
    // Keeps the interval as asked, before the slowdown. 0 skips the slowdown, so a stop remains a
    // stop.
    timer_asked_ = interval_ms;
    if (interval_ms > 0 && !p_.view.LyricsChecked() && interval_ms < kTimerLyricsHidden)
        interval_ms = kTimerLyricsHidden;
    p_.view.SetTimer(interval_ms);
}

void Playback::Command(int32_t code) {
    switch (code) {
    case kCmdPrevious: Previous(); break;
    case kCmdPlayPause: PlayPause(); break;
    case kCmdNext: Next(); break;
    case kCmdLyricsHidden: LyricsShownChanged(false); break;
    case kCmdLyricsShown: LyricsShownChanged(true); break;
    case kCmdToggleLyrics: ToggleLyrics(); break;
    case kCmdLyricsSettings: p_.host.Command(code); break;
    case kCmdLyricsLocked:
        // Locked from the lyrics toolbar: the lock hotkey unlocks next.
        locked_ = true;
        p_.host.Command(code);
        break;
    case kCmdToggleLock:
        locked_ = !locked_;
        p_.lyrics.Lock(locked_ ? 1 : 0);
        break;
    case kCmdMute: ToggleMute(); break;
    case kCmdVolumeDown: StepVolume(-1); break;
    case kCmdVolumeUp: StepVolume(1); break;
    case kCmdBack5s: SeekBy(-kSeekStepMs); break;
    case kCmdForward5s: SeekBy(kSeekStepMs); break;
    default: break;
    }
}

}  // namespace quavio::playcore
