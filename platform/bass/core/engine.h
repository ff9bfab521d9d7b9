// The engine behind the exports: devices, the process-wide handle table,
// channels and their play state, the no-sound clock (real time or stepped
// by hand) and the data of the samples last heard. Platform-free: files,
// downloads, real sound output and the engine thread's rests come in as
// hooks.
#pragma once
#include <stdint.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/bass/bass_api.h"
#include "platform/bass/core/pcm_stream.h"

namespace quavio::bass {

class Channel {
public:
    enum class Run { kStopped, kPlaying, kPaused };
    static constexpr size_t kHeldFrames = 8192;  // heard samples kept for GetData

    std::mutex mu;
    std::shared_ptr<ByteSource> source;
    std::unique_ptr<PcmStream> stream;
    Run run = Run::kStopped;
    bool stalled = false;
    uint64_t pos = 0;  // frames heard, as far as the output has told
    float volume = 1.0f;
    uint32_t generation = 0;  // bumped when the position jumps: outputs drop what they hold
    std::vector<int16_t> held = std::vector<int16_t>(kHeldFrames * 2);
    size_t held_next = 0;
    size_t held_count = 0;

    // Between an output's services the position runs on by the clock: at
    // anchor_ms the listener was at anchor_pos; it never passes limit (what
    // the device was given) and never goes back until the position jumps.
    bool clocked = false;
    double anchor_ms = 0;
    uint64_t anchor_pos = 0;
    uint64_t limit = 0;
    uint64_t shown = 0;  // the last position handed out
    double carry = 0;    // a frame's fraction of playing time kept over a pause

    // The no-sound device's frames decoded ahead of its clock, oldest first.
    std::vector<int16_t> ahead;
    size_t ahead_at = 0;     // frames of ahead already heard
    bool ahead_end = false;  // the stream's end follows them
    bool fresh = false;      // just started or moved: nothing decoded for it yet

    // Called with mu held: the output has played these frames.
    void Heard(const int16_t* frames, size_t n);
    // Called with mu held: the stream's end was heard.
    void Ended();
    // With mu held: where the listener is at now_ms.
    uint64_t Position(double now_ms);
    // With mu held: the position jumps to frame (the stream is already there).
    void MoveTo(uint64_t frame);
    void DropAhead();
    size_t AheadFrames() const { return ahead.size() / 2 - ahead_at; }
};

// A sound device that plays channels (waveOut on Windows). Service runs on
// the engine's thread while Forget and SetMasterVolume may come from any
// thread: implementations guard their own state.
class Output {
public:
    virtual ~Output() = default;
    // Called with the channels that play or pause on the device, when it
    // asked to be and whenever a channel's state changed; it reads ahead
    // from their streams, reports what it has played through Channel::Heard
    // and Channel::Ended, and sets their clocks. Returns the milliseconds
    // until it wants its next call, or a negative value when nothing plays.
    virtual double Service(const std::vector<std::shared_ptr<Channel>>& channels, double now_ms) = 0;
    // The channel is gone: release what the device holds for it.
    virtual void Forget(Channel* channel) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

constexpr uint32_t kDefaultOutput = 0xFFFFFFFFu;

// Where the engine's thread rests between services. Wake ends the rest under
// way, or the next one when none is.
class Rest {
public:
    virtual ~Rest() = default;
    virtual void Wait(double ms) = 0;  // negative: until woken
    virtual void Wake() = 0;
};

struct Hooks {
    // A GBK path; offset and length as BASS_StreamCreateFile takes them.
    std::function<std::shared_ptr<ByteSource>(const char* path, uint64_t offset, uint64_t length)> open_file;
    // Starts a download; nullptr when it cannot connect.
    std::function<std::shared_ptr<ByteSource>(const char* url, uint32_t offset)> open_url;
    // Sound devices: their names, and opening one (index from 0, or
    // kDefaultOutput for the system's default device).
    std::function<std::vector<std::string>()> sound_devices;
    std::function<std::unique_ptr<Output>(uint32_t index)> open_output;
    // Monotonic milliseconds.
    std::function<double()> now_ms;
    // One rest for each engine thread; by default a condition variable.
    std::function<std::unique_ptr<Rest>()> make_rest;
};

class Engine {
public:
    explicit Engine(Hooks hooks);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    int32_t Init(int32_t device, uint32_t freq, uint32_t flags);
    int32_t Free();
    uint32_t GetDevice();
    int32_t SetDevice(uint32_t device);
    int32_t GetDeviceInfo(uint32_t device, BASS_DEVICEINFO* info);
    int32_t SetVolume(float volume);
    float GetVolume();
    float GetCPU();

    HSTREAM StreamCreateFile(int32_t mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
    HSTREAM StreamCreateURL(const char* url, uint32_t offset, uint32_t flags);
    int32_t StreamFree(HSTREAM handle);
    uint64_t StreamGetFilePosition(HSTREAM handle, uint32_t mode);

    int32_t ChannelPlay(uint32_t handle, int32_t restart);
    int32_t ChannelPause(uint32_t handle);
    int32_t ChannelStop(uint32_t handle);
    uint32_t ChannelIsActive(uint32_t handle);
    uint64_t ChannelGetLength(uint32_t handle, uint32_t mode);
    uint64_t ChannelGetPosition(uint32_t handle, uint32_t mode);
    int32_t ChannelSetPosition(uint32_t handle, uint64_t pos, uint32_t mode);
    int32_t ChannelSetAttribute(uint32_t handle, uint32_t attrib, float value);
    int32_t ChannelGetAttribute(uint32_t handle, uint32_t attrib, float* value);
    double ChannelBytes2Seconds(uint32_t handle, uint64_t pos);
    uint64_t ChannelSeconds2Bytes(uint32_t handle, double pos);
    uint32_t ChannelGetData(uint32_t handle, void* buffer, uint32_t length);

    int32_t TestManualClock(int32_t on);
    int32_t TestStepClock(uint32_t ms);


private:
    struct Worker {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};  // its loop has ended
        std::unique_ptr<Rest> rest;
    };
    // *silent: the channel plays on the no-sound device's real-time clock.
    std::shared_ptr<Channel> Find(uint32_t handle, bool* silent = nullptr);
    HSTREAM Add(std::shared_ptr<ByteSource> src, std::unique_ptr<PcmStream> stream);
    void Run(std::shared_ptr<Worker> self);  // the engine thread
    void Nudge();  // a channel's state changed: the engine thread serves at once
    void Advance(uint64_t frames);  // the stepped clock moved
    void Consume(Channel& c, uint64_t frames);

    Hooks hooks_;
    std::mutex mu_;
    bool init_ = false;
    uint32_t device_ = 0;
    float master_ = 1.0f;
    std::shared_ptr<Output> output_;  // null for the no-sound device
    std::map<uint32_t, std::shared_ptr<Channel>> channels_;
    uint32_t next_handle_ = 0x10000;
    // Each Init starts a thread with its own stop flag. Free never joins it
    // (it may run inside a DLL's detach at process exit); Free wakes the
    // thread, which ends on its own, and only the engine's destruction joins.
    std::shared_ptr<Worker> worker_;
    std::vector<std::pair<std::thread, std::shared_ptr<Worker>>> threads_;
    std::atomic<bool> manual_{false};
    uint64_t step_ms_total_ = 0;  // manual clock: ms given, frames given
    uint64_t step_frames_total_ = 0;
    std::atomic<float> cpu_{0.0f};
    double busy_ms_ = 0;
};

}  // namespace quavio::bass
