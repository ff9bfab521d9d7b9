// Progress timer, end of song, previous and next, play and pause, seeking,
// volume, mute and the player command codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/native/playcore/fake_ports.h"

namespace quavio::playcore::fakes {
namespace {

using ::testing::ElementsAre;

// A rig with a three-second local song already playing. PlaySource returns the stream for it
// directly, without FinishOpens. The closing Take drops the log of the start, so a test sees just
// the calls it causes itself.
struct Playing : Rig {
    Stream s = 0;
    Playing() {
        engine.openable = {"C:\\a.mp3", "http://radio/live"};
        // -1 stands for a length the engine does not know, as with a live stream.
        engine.lengths["http://radio/live"] = -1;
        s = static_cast<Stream>(playback.PlaySource("a", "C:\\a.mp3", "", ""));
        Take();
    }
    // Looks the song up at each call, and at() throws once its stream has been freed.
    FakeStream& st() { return engine.streams.at(s); }
};

TEST(ProgressTimer, FeedsMillisecondsTimeTextAndSlider) {
    Playing p;
    p.st().position = 217853;  // 1234.995 ms, truncated
    p.playback.TimerTick();
    // The second number is the resync flag: 0 on an ordinary tick, 1 after a seek.
    EXPECT_THAT(p.Take(), ElementsAre("lyrics.Set 1234 0"));
    EXPECT_EQ(p.view.time_text, "00:01/00:03");
    EXPECT_EQ(p.view.progress, 411);  // 217853 / 529200 * 1000
    // Ten minutes in, the lyrics get ten minutes (not 1.4 s more).
    p.st().length = 2 * 105840000;
    // At 176,400 bytes a second this is 600 s. Multiplied by 1000 it no longer fits 32 bits, so
    // the conversion to milliseconds needs a wider type or another order of steps.
    p.st().position = 105840000;
    p.playback.TimerTick();
    EXPECT_THAT(p.Take(), ElementsAre("lyrics.Set 600000 0"));
    EXPECT_EQ(p.view.timer, kTimerAfterStart);
}

// The timer wakes the bar's thread: while the lyrics are hidden it ticks
// only as often as the time label needs; shown again, it feeds them as asked.
TEST(ProgressTimer, SlowerWhileTheLyricsAreHidden) {
    Playing p;
    EXPECT_EQ(p.view.timer, kTimerAfterStart);
    p.playback.Command(kCmdToggleLyrics);
    EXPECT_FALSE(p.view.lyrics);
    EXPECT_EQ(p.view.timer, kTimerLyricsHidden);
    p.playback.Command(kCmdLyricsShown);  // shown again from the lyrics' own window
    EXPECT_EQ(p.view.timer, kTimerAfterStart);
    p.playback.Command(kCmdLyricsHidden);
    EXPECT_EQ(p.view.timer, kTimerLyricsHidden);
    // A pause stops it whatever the lyrics do; a resume asks for its own pace.
    p.playback.PlayPause();
    EXPECT_EQ(p.view.timer, 0);
    // The lyrics were hidden just before, so this shows them again. The timer must stay off all
    // the same, because the song is paused.
    p.playback.Command(kCmdToggleLyrics);
    EXPECT_EQ(p.view.timer, 0);
    p.playback.PlayPause();
    EXPECT_EQ(p.view.timer, kTimerAfterResume);
    // A song started with the lyrics hidden.
    Rig hidden;
    // The rig's constructor has already called Start with the default settings, so a changed
    // setting needs the second Start below to be read.
    hidden.settings.visible = false;
    hidden.playback.Start();
    hidden.engine.openable = {"C:\\b.mp3"};
    ASSERT_NE(hidden.PlayNow("b", "C:\\b.mp3"), 0);
    EXPECT_EQ(hidden.view.timer, kTimerLyricsHidden);
}

TEST(ProgressTimer, NothingWithoutAStream) {
    Rig rig;
    rig.playback.TimerTick();
    EXPECT_TRUE(rig.log.empty());
    EXPECT_EQ(rig.view.time_text, "--/--");
}

TEST(ProgressTimer, EndAsksForTheNextRowWithTheCheckedMode) {
    for (int32_t mode : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        Playing p;
        p.view.checked_mode = mode;
        // The channel still counts as playing here; reaching the full length is enough to end the
        // song.
        p.st().position = p.st().length;
        p.playback.TimerTick();
        // Other calls may come first, so the checks look at the last entry alone.
        Log log = p.Take();
        EXPECT_EQ(log.back(), "playlist.PlayRow 1 " + std::to_string(mode));
        EXPECT_EQ(p.view.timer, 0) << "off between the end and the next play";
        // The song was not started from a row, so the current row was 0 and the next is 1.
        // FakePlaylist answers with the row it was asked for, and that becomes the current one.
        EXPECT_EQ(p.playback.current_row(), 1);
    }
}

TEST(ProgressTimer, ChannelThatStoppedByItselfEndsTheSong) {
    Playing p;
    // The position is still 0 of 529,200 bytes, so the state alone has to tell that the song is
    // over.
    p.st().state = ChannelState::kStopped;
    p.playback.TimerTick();
    EXPECT_EQ(p.Take().back(), "playlist.PlayRow 1 1");
}

TEST(ProgressTimer, UnknownLengthDoesNotSkipAtOnce) {
    Playing p;
    Stream radio = static_cast<Stream>(p.PlayNow("r", "http://radio/live"));
    ASSERT_NE(radio, 0u);
    p.engine.streams.at(radio).state = ChannelState::kStalled;  // still buffering
    p.Take();
    // With a length of -1 each of these positions is already past the end, so a plain comparison
    // of position and length would skip the station on its first tick.
    for (int32_t position : {0, 0, 176000}) {
        p.engine.streams.at(radio).position = position;
        p.playback.TimerTick();
    }
    for (const std::string& e : p.Take()) EXPECT_EQ(e.find("playlist"), std::string::npos) << e;
    // Without a length there is no share to show, so the slider stays at the start.
    EXPECT_EQ(p.view.progress, 0);
    EXPECT_EQ(p.view.timer, kTimerAfterStart);
}

TEST(ProgressTimer, PausedSongIsNotTakenForEnded) {
    Playing p;
    p.playback.PlayPause();
    // Paused has to be told apart from stopped, or this late tick would move on to the next row.
    p.playback.TimerTick();  // a tick already queued when the timer stopped
    for (const std::string& e : p.Take()) EXPECT_EQ(e.find("playlist"), std::string::npos) << e;
}

TEST(Rows, PreviousAndStartFromEmptyUseSequential) {
    Rig rig;
    rig.playback.Previous();
    // From row 0 the previous one is -1, passed on as it is. The mode is 5, sequential, although
    // the view has random checked.
    EXPECT_THAT(rig.Take(), ElementsAre("playlist.PlayRow -1 5"));
    Rig fresh;
    fresh.playback.Next();
    EXPECT_THAT(fresh.Take(), ElementsAre("playlist.PlayRow 1 1")) << "random unless changed";
    Rig empty;
    empty.view.checked_mode = kModeSequential;
    empty.playback.PlayPause();
    empty.playback.Next();
    // Without a stream, PlayPause asks for row 1. The fake answers 1, so Next goes on to row 2.
    EXPECT_THAT(empty.Take(), ElementsAre("playlist.PlayRow 1 5", "playlist.PlayRow 2 5"));
}

TEST(Rows, CurrentRowIsWhatThePlaylistPlayed) {
    Rig rig;
    // The playlist is asked for row 1 but reports 7, as a random pick would. The kept row is then
    // 7, so Previous asks for 6.
    rig.playlist.answer = 7;
    rig.playback.Next();
    rig.playlist.answer = 0;
    rig.playback.Previous();
    EXPECT_THAT(rig.Take(), ElementsAre("playlist.PlayRow 1 1", "playlist.PlayRow 6 5"));
}

// A song the playlist played by itself (picked from the search results, a
// double click): next and previous go from its row.
TEST(Rows, ThePlaylistsLastPlayedRowIsTheCurrentRow) {
    Rig rig;
    rig.view.checked_mode = kModeSequential;
    rig.playlist.played = 4;
    rig.playback.Next();
    rig.playlist.played = 9;
    rig.playback.Previous();
    // Nothing known there: the row we kept.
    rig.playlist.played = 0;
    rig.playback.Next();
    EXPECT_THAT(rig.Take(), ElementsAre("playlist.PlayRow 5 5", "playlist.PlayRow 8 5", "playlist.PlayRow 9 5"));
}

TEST(Rows, ModeOrderWithNoneCheckedIsSingleLoop) {
    Rig rig;
    for (int32_t mode : {1, 2, 3, 5}) {
        rig.view.checked_mode = mode;
        EXPECT_EQ(rig.playback.CurrentMode(), mode);
    }
    // No mode number matches 0, so every ModeChecked answer is false and the fallback is used.
    rig.view.checked_mode = 0;
    EXPECT_EQ(rig.playback.CurrentMode(), kModeSingleLoop);
}

TEST(PlayPause, PauseStopsTheTimerAndResumeRunsItAt500) {
    Playing p;
    p.playback.Command(kCmdPlayPause);
    EXPECT_FALSE(p.view.play);
    EXPECT_EQ(p.view.timer, 0);
    EXPECT_EQ(p.st().state, ChannelState::kPaused);
    p.playback.Command(kCmdPlayPause);
    EXPECT_TRUE(p.view.play);
    EXPECT_EQ(p.view.timer, kTimerAfterResume);
    EXPECT_EQ(p.st().state, ChannelState::kPlaying);
    EXPECT_THAT(p.Take(), ElementsAre("lyrics.PlayState 0", "lyrics.PlayState 1"));
}

TEST(Seeking, SliderSeeksOnReleaseAndResyncs) {
    Playing p;
    p.playback.ProgressPressed();
    // A third of the song: a tick would move the slider to 333 if it were not held.
    p.st().position = 176400;
    p.view.progress = 750;  // the user holds it here
    p.playback.TimerTick();
    EXPECT_EQ(p.view.progress, 750) << "the timer leaves a held slider alone";
    p.Take();
    p.playback.ProgressReleased(500);
    // 500 of 1000 is half of 529,200 bytes, which is 1500 ms. The lyrics get a resync because the
    // position jumped.
    EXPECT_THAT(p.Take(), ElementsAre("engine.SetPosition 264600", "lyrics.Set 1500 1"));
    p.playback.TimerTick();
    EXPECT_EQ(p.view.progress, 500);
}

TEST(Seeking, ReleaseWithoutStreamOnlyEndsTheDrag) {
    Rig rig;
    rig.playback.ProgressPressed();
    rig.playback.ProgressReleased(300);
    EXPECT_TRUE(rig.log.empty());
}

TEST(Seeking, FiveSecondSteps) {
    Playing p;
    // This is 352,900 bytes, a little over 2 s. Going back gives 352,900 - 882,000 = -529,100,
    // which the fake refuses, so the lyrics are set from the unchanged position, 2000 ms. Going
    // forward then starts from the same place: 1,234,900 bytes or 7000 ms.
    p.st().position = 176400 * 2 + 100;
    p.playback.Command(kCmdBack5s);
    // Five seconds are 882,000 bytes; -3 s goes to the engine as it is, and the engine refuses it.
    EXPECT_THAT(p.Take(), ElementsAre("engine.SetPosition -529100", "lyrics.Set 2000 1"));
    p.playback.Command(kCmdForward5s);
    EXPECT_THAT(p.Take(), ElementsAre("engine.SetPosition 1234900", "lyrics.Set 7000 1"));
}

TEST(Volume, StepsStayWithinTheSliderAndApply) {
    Playing p;
    // Written straight into the view, past VolumeChanged, so that the step alone has to bring the
    // engine's volume in line.
    p.view.volume = 100;
    p.playback.Command(kCmdVolumeUp);
    EXPECT_EQ(p.view.volume, 100);
    EXPECT_EQ(p.st().volume, 100);
    p.view.volume = 0;
    p.playback.Command(kCmdVolumeDown);
    EXPECT_EQ(p.view.volume, 0);
    EXPECT_EQ(p.st().volume, 0);
    p.view.volume = 40;
    p.playback.Command(kCmdVolumeDown);
    EXPECT_EQ(p.st().volume, 39);
    p.playback.Command(kCmdVolumeUp);
    p.playback.Command(kCmdVolumeUp);
    EXPECT_EQ(p.st().volume, 41);
}

TEST(Volume, SliderChangeSetsMuteAtZero) {
    Playing p;
    // Zero and mute go together: moving the slider to 0 checks the mute button, and moving it off
    // 0 clears it.
    p.playback.VolumeChanged(0);
    EXPECT_TRUE(p.view.mute);
    EXPECT_EQ(p.st().volume, 0);
    p.playback.VolumeChanged(25);
    EXPECT_FALSE(p.view.mute);
    EXPECT_EQ(p.st().volume, 25);
}

TEST(Mute, RestoresTheVolumeBeforeAnd70AfterSilence) {
    Playing p;
    p.view.volume = 42;
    p.playback.Command(kCmdMute);
    EXPECT_TRUE(p.view.mute);
    EXPECT_EQ(p.view.volume, 0);
    EXPECT_EQ(p.st().volume, 0);
    p.playback.Command(kCmdMute);
    EXPECT_FALSE(p.view.mute);
    EXPECT_EQ(p.view.volume, 42);
    EXPECT_EQ(p.st().volume, 42);

    // Muting at 0 leaves no audible volume to go back to, so the second command falls back to 70
    // instead of staying silent.
    p.view.volume = 0;  // started with a saved volume of 0
    p.playback.Command(kCmdMute);
    p.playback.Command(kCmdMute);
    EXPECT_EQ(p.view.volume, 70);
}

TEST(Commands, LyricsShowHideAndLock) {
    Rig rig;
    ASSERT_TRUE(rig.view.lyrics);
    rig.playback.Command(kCmdToggleLyrics);
    EXPECT_FALSE(rig.view.lyrics);
    rig.playback.Command(kCmdToggleLyrics);
    EXPECT_TRUE(rig.view.lyrics);
    rig.playback.Command(kCmdToggleLock);
    EXPECT_TRUE(rig.playback.lock_flag());
    rig.playback.Command(kCmdToggleLock);
    EXPECT_FALSE(rig.playback.lock_flag());
    // These two codes report what the lyrics window has already done. They only bring the button
    // in line, so no lyrics.Show appears in the log for them.
    rig.playback.Command(kCmdLyricsHidden);
    EXPECT_FALSE(rig.view.lyrics);
    rig.playback.Command(kCmdLyricsShown);
    EXPECT_TRUE(rig.view.lyrics);
    rig.playback.Command(kCmdLyricsSettings);
    // The lyrics are locked already, so the flag is set without a lyrics.Lock call; the command
    // itself still goes on to the host.
    rig.playback.Command(kCmdLyricsLocked);
    EXPECT_THAT(rig.Take(), ElementsAre("lyrics.Show 0", "lyrics.Show 1", "lyrics.Lock 1", "lyrics.Lock 0",
                                        "host.Command 8", "host.Command 9"));
    EXPECT_TRUE(rig.playback.lock_flag()) << "a lock from the lyrics toolbar is the player's lock too";
    // So the next lock hotkey unlocks.
    rig.playback.Command(kCmdToggleLock);
    EXPECT_THAT(rig.Take(), ElementsAre("lyrics.Lock 0"));
}

TEST(Commands, LockFlagStartsFromTheStoredLock) {
    for (bool stored : {false, true}) {
        Rig rig;
        rig.settings.locked = stored;
        // A second Start, since the constructor's own ran before the stored lock was changed.
        ASSERT_TRUE(rig.playback.Start());
        EXPECT_EQ(rig.playback.lock_flag(), stored);
        rig.Take();
        rig.playback.Command(kCmdToggleLock);
        EXPECT_THAT(rig.Take(), ElementsAre(stored ? "lyrics.Lock 0" : "lyrics.Lock 1"));
    }
}

TEST(Commands, UnknownCodesDoNothing) {
    Playing p;
    // A copy of the plain view values, to compare with after the unknown codes.
    FakeView before = p.view;
    for (int32_t code : {3, 4, 10, 17, -1, 1000}) p.playback.Command(code);
    EXPECT_TRUE(p.log.empty());
    EXPECT_EQ(p.view.volume, before.volume);
    EXPECT_EQ(p.view.play, before.play);
    EXPECT_EQ(p.view.lyrics, before.lyrics);
    EXPECT_EQ(p.view.timer, before.timer);
}

TEST(Lifecycle, StartReadsSettingsAndCloseSavesTheVolume) {
    Rig rig;
    EXPECT_TRUE(rig.view.lyrics);
    EXPECT_EQ(rig.view.volume, 70);
    EXPECT_EQ(rig.view.timer, 0);

    // Wired by hand because a Rig starts playback in its constructor, before a test can change the
    // settings. The log comes first, as the fakes keep references to it.
    Log log;
    FakeEngine engine(log);
    FakeLyrics lyrics(log);
    FakePlaylist playlist(log);
    FakeResolver resolver(log);
    FakeOpener opener(log, resolver, engine);
    FakeFiles files;
    FakeSettings settings;
    settings.visible = false;
    settings.volume = 0;
    FakeHost host(log);
    FakeView view;
    // Set to the opposite of the setting, so that the check below proves Start wrote it.
    view.lyrics = true;
    Playback pb(Ports{engine, lyrics, playlist, opener, files, settings, host, view});
    ASSERT_TRUE(pb.Start());
    EXPECT_FALSE(view.lyrics);
    EXPECT_EQ(view.volume, 0);

    rig.playback.Command(kCmdMute);
    rig.playback.Close();
    // The fake begins at -1, so 0 can only come from a real save.
    EXPECT_EQ(rig.settings.saved, 0) << "muted saves 0";
    EXPECT_TRUE(rig.engine.freed);
}

TEST(Lifecycle, StartFailsWithoutAnOutputDevice) {
    Log log;
    FakeEngine engine(log);
    engine.init_ok = false;
    FakeLyrics lyrics(log);
    FakePlaylist playlist(log);
    FakeResolver resolver(log);
    FakeOpener opener(log, resolver, engine);
    FakeFiles files;
    FakeSettings settings;
    FakeHost host(log);
    FakeView view;
    Playback pb(Ports{engine, lyrics, playlist, opener, files, settings, host, view});
    // A Rig would not do here: its constructor drops the result of Start.
    EXPECT_FALSE(pb.Start());
}

}  // namespace
}  // namespace quavio::playcore::fakes
