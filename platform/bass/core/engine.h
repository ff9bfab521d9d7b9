// The engine behind the exports: devices, the process-wide handle table,
// channels and their play state, the no-sound clock (real time or stepped
// by hand) and the data of the samples last heard. Platform-free: files,
// downloads and real sound output come in as hooks.
#pragma once
#include <stdint.h>

#include <atomic>
#include <condition_variable>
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
    uint64_t pos = 0;  // frames heard
    float volume = 1.0f;
    uint32_t generation = 0;  // bumped when the position jumps: outputs drop what they hold
    std::vector<int16_t> held = std::vector<int16_t>(kHeldFrames * 2);
    size_t held_next = 0;
    size_t held_count = 0;

    // Called with mu held: the output has played these frames.
    void Heard(const int16_t* frames, size_t n);
    // Called with mu held: the stream's end was heard.
    void Ended();
};

// A sound device that plays channels (waveOut on Windows). Service runs on
// the engine's thread while Forget and SetMasterVolume may come from any
// thread: implementations guard their own state.
class Output {
public:
    virtual ~Output() = default;
    // Called every few milliseconds with the channels that play or pause on
    // the device; it reads ahead from their streams and reports what it has
    // played through Channel::Heard and Channel::Ended.
    virtual void Service(const std::vector<std::shared_ptr<Channel>>& channels) = 0;
    // The channel is gone: release what the device holds for it.
    virtual void Forget(Channel* channel) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

constexpr uint32_t kDefaultOutput = 0xFFFFFFFFu;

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
    };
    std::shared_ptr<Channel> Find(uint32_t handle);
    HSTREAM Add(std::shared_ptr<ByteSource> src, std::unique_ptr<PcmStream> stream);
    void Run(std::shared_ptr<Worker> self);  // the engine thread
    void Advance(uint64_t frames);  // the no-sound clock moved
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
    // (it may run inside a DLL's detach at process exit); the thread ends on
    // its own within one tick, and only the engine's destruction joins.
    std::shared_ptr<Worker> worker_;
    std::vector<std::pair<std::thread, std::shared_ptr<Worker>>> threads_;
    std::condition_variable wake_;
    std::atomic<bool> manual_{false};
    uint64_t step_ms_total_ = 0;  // manual clock: ms given, frames given
    uint64_t step_frames_total_ = 0;
    std::atomic<float> cpu_{0.0f};
    double busy_ms_ = 0;
};

}  // namespace quavio::bass
