// What playback control needs from the world around it. The player bar's
// window and the module's exports plug the real engine, modules, settings and
// controls in; tests plug in fakes. Platform-free.
#pragma once
#include <stdint.h>

#include <string>

namespace quavio::playcore {

// Stream handle as the engine returns it; 0 means none.
using Stream = uint32_t;

// Channel states the end detection tells apart.
enum class ChannelState { kStopped = 0, kPlaying = 1, kStalled = 2, kPaused = 3 };

// The engine calls playback makes, one to one with the player wrapper.
class Engine {
public:
    virtual ~Engine() = default;
    virtual bool Init() = 0;  // default device, 44100 Hz
    virtual bool Free() = 0;
    virtual bool Play(Stream s) = 0;  // resumes where it stopped
    virtual bool Pause(Stream s) = 0;
    virtual bool Stop(Stream s) = 0;
    virtual Stream Load(const std::string& source) = 0;
    virtual bool StreamFree(Stream s) = 0;
    virtual int32_t GetLength(Stream s) = 0;    // bytes, -1 when unknown or invalid
    virtual int32_t GetPosition(Stream s) = 0;  // bytes
    virtual bool SetPosition(Stream s, int32_t bytes) = 0;
    virtual bool SetVolume(Stream s, int32_t volume) = 0;  // 0..100
    virtual std::string PositionText(Stream s) = 0;        // mm:ss
    virtual std::string LengthText(Stream s) = 0;
    virtual ChannelState State(Stream s) = 0;
};

// The desktop lyrics module.
class Lyrics {
public:
    virtual ~Lyrics() = default;
    virtual void Parse(const std::string& path, const std::string& title, const std::string& hash,
                       const std::string& length_text) = 0;
    virtual void SetPosition(int32_t ms, int32_t resync) = 0;
    virtual void PlayState(int32_t playing) = 0;
    virtual void Show(int32_t visible) = 0;
    virtual void Lock(int32_t lock) = 0;
};

// The playlist module: plays a row (calling back into the play export) and
// returns the row it played.
class Playlist {
public:
    virtual ~Playlist() = default;
    virtual int32_t PlayRow(int32_t row, int32_t mode) = 0;
    // The row it last played by any way (a song played from the search
    // results too); 0 when it knows none.
    virtual int32_t PlayedRow() = 0;
};

// Opens web addresses and song hashes off the bar's thread: a song hash is
// resolved first, and one that resolves to nothing opens nothing. The stream
// (0 when none) comes back on the bar's thread through Playback::Opened with
// the request's generation.
class Opener {
public:
    virtual ~Opener() = default;
    virtual void Open(uint32_t generation, const std::string& source, bool resolve_first) = 0;
};

class Files {
public:
    virtual ~Files() = default;
    virtual bool Exists(const std::string& path) = 0;
    // A title made safe to be a file name inside a folder.
    virtual std::string SafeFileName(const std::string& title) = 0;
};

class Settings {
public:
    virtual ~Settings() = default;
    // The configured lyrics folder, or the default beside the program.
    virtual std::string LyricsFolder() = 0;
    virtual int32_t Volume() = 0;  // default 70
    virtual void SaveVolume(int32_t volume) = 0;
    virtual bool LyricsVisible() = 0;  // the stored text is exactly "1", default "1"
    virtual bool LyricsLocked() = 0;   // the desktop lyrics' stored lock, default unlocked
};

// The program that hosts the bar: its command callback.
class Host {
public:
    virtual ~Host() = default;
    // Calls the command callback with the event code alone, when it is usable.
    virtual void Command(int32_t code) = 0;
};

// The bar's controls. The controls hold their own state (checked, position);
// setting a value from here never fires the control's own change event.
class BarView {
public:
    virtual ~BarView() = default;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetTimeText(const std::string& text) = 0;
    virtual void SetProgress(int32_t thousandths) = 0;
    virtual int32_t Volume() = 0;
    virtual void SetVolume(int32_t volume) = 0;  // kept within 0..100
    virtual bool PlayChecked() = 0;
    virtual void SetPlayChecked(bool on) = 0;
    virtual bool MuteChecked() = 0;
    virtual void SetMuteChecked(bool on) = 0;
    virtual bool LyricsChecked() = 0;
    virtual void SetLyricsChecked(bool on) = 0;
    virtual bool ModeChecked(int32_t mode) = 0;  // the radio button of a play mode
    virtual void SetTimer(int32_t interval_ms) = 0;  // 0 stops it
};

}  // namespace quavio::playcore
