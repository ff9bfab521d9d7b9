// Fakes for every port of playback control. Calls to the peers are written
// to one log so tests can check order and arguments.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <stdio.h>

#include "modules/contract/contract.h"
#include "modules/playcore/core/playback.h"

namespace quavio::playcore::fakes {

using Log = std::vector<std::string>;

// What the fake engine knows of one stream. Positions and lengths are in bytes, and nothing moves
// on by itself: tests set the position and state they need. A volume of -1 means none was set.
struct FakeStream {
    std::string source;
    int32_t position = 0;
    int32_t length = 0;
    int32_t volume = -1;
    ChannelState state = ChannelState::kStopped;
};

// Stands in for the audio engine with a map of streams by handle. Calls with an unknown handle
// fail with false, -1 or stopped instead of throwing, so a use of a freed stream shows up as a
// failed call.
class FakeEngine : public Engine {
public:
    explicit FakeEngine(Log& log) : log_(log) {}
    bool init_ok = true;
    std::set<std::string> openable;                // sources Load can open
    std::map<std::string, int32_t> lengths;        // length per source, default 3 s
    std::map<Stream, FakeStream> streams;
    // Handles count up and are not used again, so a freed stream cannot be mistaken for a later
    // one. They start above 0 because Load returns 0 for failure.
    Stream next_handle = 100;
    bool freed = false;

    // The map is sorted by handle, so its last entry is the newest stream not yet freed. At least
    // one stream must exist.
    FakeStream& Current() { return streams.rbegin()->second; }

    bool Init() override { return init_ok; }
    bool Free() override {
        freed = true;
        return true;
    }
    bool Play(Stream s) override {
        auto it = streams.find(s);
        if (it == streams.end()) return false;
        it->second.state = ChannelState::kPlaying;
        return true;
    }
    bool Pause(Stream s) override {
        auto it = streams.find(s);
        if (it == streams.end()) return false;
        it->second.state = ChannelState::kPaused;
        return true;
    }
    bool Stop(Stream s) override {
        // Stop is logged but leaves the state as it was; only the handle is checked.
        log_.push_back("engine.Stop " + std::to_string(s));
        return streams.count(s) != 0;
    }
    Stream Load(const std::string& source) override {
        // Logged before the check, so failed attempts can be seen too.
        log_.push_back("engine.Load " + source);
        if (!openable.count(source)) return 0;
        FakeStream f;
        f.source = source;
        auto len = lengths.find(source);
        // Three seconds at 176,400 bytes each: 529,200 bytes.
        f.length = len == lengths.end() ? 3 * 176400 : len->second;
        streams[next_handle] = f;
        return next_handle++;
    }
    bool StreamFree(Stream s) override {
        log_.push_back("engine.StreamFree " + std::to_string(s));
        // erase returns how many entries went, so freeing the same stream twice gives false the
        // second time.
        return streams.erase(s) != 0;
    }
    int32_t GetLength(Stream s) override {
        auto it = streams.find(s);
        return it == streams.end() ? -1 : it->second.length;
    }
    int32_t GetPosition(Stream s) override {
        auto it = streams.find(s);
        return it == streams.end() ? -1 : it->second.position;
    }
    bool SetPosition(Stream s, int32_t bytes) override {
        // The log takes the request even when it is refused below. A negative position is refused,
        // while one past the length is accepted.
        log_.push_back("engine.SetPosition " + std::to_string(bytes));
        auto it = streams.find(s);
        if (it == streams.end() || bytes < 0) return false;
        it->second.position = bytes;
        return true;
    }
    bool SetVolume(Stream s, int32_t volume) override {
        // Kept even when no stream takes it, so a volume set while nothing plays can still be
        // checked.
        last_volume = volume;
        auto it = streams.find(s);
        if (it == streams.end()) return false;
        it->second.volume = volume;
        return true;
    }
    std::string PositionText(Stream s) override { return Text(GetPosition(s)); }
    std::string LengthText(Stream s) override { return Text(GetLength(s)); }
    ChannelState State(Stream s) override {
        auto it = streams.find(s);
        return it == streams.end() ? ChannelState::kStopped : it->second.state;
    }
    int32_t last_volume = -1;

private:
    // Turns bytes into minutes and seconds, dropping the rest: 217,853 bytes are 1 s, shown as
    // 00:01. The -1 of an unknown length or handle shows as 00:00.
    static std::string Text(int32_t bytes) {
        if (bytes < 0) bytes = 0;
        int32_t s = bytes / 176400;
        char buf[16];
        // Minutes wrap at 100 to stay at two digits. The largest int32_t is about 202 minutes and
        // would show as 02.
        snprintf(buf, sizeof buf, "%02d:%02d", (s / 60) % 100, s % 60);
        return buf;
    }
    Log& log_;
};

class FakeLyrics : public Lyrics {
public:
    explicit FakeLyrics(Log& log) : log_(log) {}
    void Parse(const std::string& path, const std::string& title, const std::string& hash,
               const std::string& length_text) override {
        log_.push_back("lyrics.Parse " + path + "|" + title + "|" + hash + "|" + length_text);
    }
    void SetPosition(int32_t ms, int32_t resync) override {
        log_.push_back("lyrics.Set " + std::to_string(ms) + " " + std::to_string(resync));
    }
    void PlayState(int32_t playing) override { log_.push_back("lyrics.PlayState " + std::to_string(playing)); }
    void Show(int32_t visible) override { log_.push_back("lyrics.Show " + std::to_string(visible)); }
    void Lock(int32_t lock) override { log_.push_back("lyrics.Lock " + std::to_string(lock)); }

private:
    Log& log_;
};

class FakePlaylist : public Playlist {
public:
    explicit FakePlaylist(Log& log) : log_(log) {}
    // Returns the row asked for (an empty list would return 0).
    int32_t PlayRow(int32_t row, int32_t mode) override {
        log_.push_back("playlist.PlayRow " + std::to_string(row) + " " + std::to_string(mode));
        // A test sets answer to make the playlist play another row than the one asked for; 0 means
        // none was set.
        return answer ? answer : row;
    }
    // The row the playlist last played by itself, 0 when it knows of none.
    int32_t PlayedRow() override { return played; }
    int32_t answer = 0;
    int32_t played = 0;

private:
    Log& log_;
};

// Not a port of playback but a helper of FakeOpener, which calls it for requests that need an
// address first. An unknown hash gives an empty string.
class FakeResolver {
public:
    explicit FakeResolver(Log& log) : log_(log) {}
    std::map<std::string, std::string> table;
    std::string Resolve(const std::string& hash) {
        log_.push_back("resolve " + hash);
        auto it = table.find(hash);
        return it == table.end() ? std::string() : it->second;
    }

private:
    Log& log_;
};

// Keeps the requests; Run does what the worker would (resolve, then open).
class FakeOpener : public Opener {
public:
    FakeOpener(Log& log, FakeResolver& resolver, FakeEngine& engine)
        : log_(log), resolver_(resolver), engine_(engine) {}
    struct Request {
        uint32_t generation;
        std::string source;
        bool resolve;
    };
    std::vector<Request> requests;
    // Nothing is opened here. The request waits until a test runs it, so the state between asking
    // and the result can be checked.
    void Open(uint32_t generation, const std::string& source, bool resolve_first) override {
        log_.push_back("opener.Open " + source);
        requests.push_back({generation, source, resolve_first});
    }
    Stream Run(const Request& r) {
        // An address that cannot be resolved gives 0 without a call to the engine, so no
        // engine.Load is logged.
        std::string address = r.resolve ? resolver_.Resolve(r.source) : r.source;
        return address.empty() ? 0 : engine_.Load(address);
    }

private:
    Log& log_;
    FakeResolver& resolver_;
    FakeEngine& engine_;
};

class FakeFiles : public Files {
public:
    std::set<std::string> existing;
    bool Exists(const std::string& path) override { return existing.count(path) != 0; }
    std::string SafeFileName(const std::string& title) override {
        // Works byte by byte, which is fine for UTF-8 since these ASCII characters do not occur
        // inside longer ones: a/b:c becomes a_b_c.
        std::string s = title;
        for (char& c : s)
            if (c == '/' || c == '\\' || c == ':' || c == '?') c = '_';
        return s;
    }
};

class FakeSettings : public Settings {
public:
    std::string folder = "C:\\q\\lrc\\";
    int32_t volume = 70;
    bool visible = true;
    bool locked = false;
    // -1 until something is saved, which keeps a saved volume of 0 recognisable.
    int32_t saved = -1;
    std::string LyricsFolder() override { return folder; }
    int32_t Volume() override { return volume; }
    void SaveVolume(int32_t v) override { saved = v; }
    bool LyricsVisible() override { return visible; }
    bool LyricsLocked() override { return locked; }
};

class FakeHost : public Host {
public:
    explicit FakeHost(Log& log) : log_(log) {}
    void Command(int32_t code) override { log_.push_back("host.Command " + std::to_string(code)); }

private:
    Log& log_;
};

// Holds what the bar would show in plain fields, which tests read and also write to act as the
// user. A timer of 0 means it is off.
class FakeView : public BarView {
public:
    std::string title, time_text = "--/--";
    int32_t progress = 0, volume = 0, timer = 0, checked_mode = kModeRandom;
    bool play = false, mute = false, lyrics = false;

    void SetTitle(const std::string& t) override { title = t; }
    void SetTimeText(const std::string& t) override { time_text = t; }
    void SetProgress(int32_t v) override { progress = v; }
    int32_t Volume() override { return volume; }
    // Keeps to the range of a slider: 101 becomes 100 and -1 becomes 0. A test that writes the
    // field itself goes round this.
    void SetVolume(int32_t v) override { volume = v < 0 ? 0 : v > 100 ? 100 : v; }
    bool PlayChecked() override { return play; }
    void SetPlayChecked(bool on) override { play = on; }
    bool MuteChecked() override { return mute; }
    void SetMuteChecked(bool on) override { mute = on; }
    bool LyricsChecked() override { return lyrics; }
    void SetLyricsChecked(bool on) override { lyrics = on; }
    bool ModeChecked(int32_t mode) override { return mode == checked_mode; }
    void SetTimer(int32_t ms) override { timer = ms; }
};

// Everything wired together, started like a freshly created bar.
struct Rig {
    // Members are built in the order they are declared. The log must stay first, because the fakes
    // take references to it, and playback last, because it uses them all.
    Log log;
    FakeEngine engine{log};
    FakeLyrics lyrics{log};
    FakePlaylist playlist{log};
    FakeResolver resolver{log};
    FakeOpener opener{log, resolver, engine};
    FakeFiles files;
    FakeSettings settings;
    FakeHost host{log};
    FakeView view;
    Playback playback{Ports{engine, lyrics, playlist, opener, files, settings, host, view}};

    // Uses the default settings and drops the result. A test that changes settings has to call
    // Start again.
    Rig() { playback.Start(); }
    // The opener's workers finish, in the order they were asked, and their
    // results reach the bar's thread.
    void FinishOpens() {
        std::vector<FakeOpener::Request> requests;
        // Emptied before any result is delivered: a request made from within Opened then waits for
        // the next call instead of changing the vector being walked.
        requests.swap(opener.requests);
        for (const auto& r : requests) playback.Opened(r.generation, opener.Run(r));
    }
    // A play request carried through to its end: the stream, 0 when nothing
    // plays, -1 when the request was refused.
    int32_t PlayNow(const std::string& title, const std::string& source, const std::string& lyrics = "",
                    const std::string& hash = "") {
        int32_t r = playback.PlaySource(title, source, lyrics, hash);
        if (r == -1) return r;
        // Delivers the results of all waiting requests, older ones included; a song that was
        // opened at once leaves nothing to do here.
        FinishOpens();
        return static_cast<int32_t>(playback.stream());
    }
    // Log entries since the last call.
    Log Take() {
        Log out;
        // The swap empties the log but leaves the object in place, since the fakes keep writing to
        // it.
        out.swap(log);
        return out;
    }
};

}  // namespace quavio::playcore::fakes
