// BassPlayer: the thin object through which Playcore and Listdeck drive the
// audio engine. Every method forwards to one engine call; the object adds the
// web-or-file rule of Load, the engine's fixed byte rate for the time texts
// (core/byte_rate.h) and the 0..100 <-> 0.0..1.0 volume scaling. Platform-free: the engine comes
// in as a BassApi (the real one from bass_binding.h, a fake in tests).
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/bass/bass_api.h"

namespace quavio {

// The engine calls BassPlayer makes, in the BASS 2.4 shapes of bass_api.h.
// An implementation that cannot reach the engine returns the failure values
// (0, (uint64_t)-1, -1.0f ...).
class BassApi {
public:
    virtual ~BassApi() = default;
    virtual int32_t Init(int32_t device, uint32_t freq, uint32_t flags, void* win, const void* guid) = 0;
    virtual int32_t Free() = 0;
    virtual int32_t ChannelPlay(uint32_t handle, int32_t restart) = 0;
    virtual int32_t ChannelPause(uint32_t handle) = 0;
    virtual int32_t ChannelStop(uint32_t handle) = 0;
    virtual HSTREAM StreamCreateURL(const char* url, uint32_t offset, uint32_t flags, DOWNLOADPROC* proc,
                                    void* user) = 0;
    virtual HSTREAM StreamCreateFile(int32_t mem, const void* file, uint64_t offset, uint64_t length,
                                     uint32_t flags) = 0;
    virtual int32_t StreamFree(HSTREAM handle) = 0;
    virtual float GetCPU() = 0;
    virtual uint64_t ChannelGetLength(uint32_t handle, uint32_t mode) = 0;
    virtual uint64_t StreamGetFilePosition(HSTREAM handle, uint32_t mode) = 0;
    virtual uint64_t ChannelGetPosition(uint32_t handle, uint32_t mode) = 0;
    virtual int32_t ChannelSetPosition(uint32_t handle, uint64_t pos, uint32_t mode) = 0;
    virtual int32_t ChannelSetAttribute(uint32_t handle, uint32_t attrib, float value) = 0;
    virtual int32_t ChannelGetAttribute(uint32_t handle, uint32_t attrib, float* value) = 0;
    virtual int32_t SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    virtual uint32_t ChannelGetData(uint32_t handle, void* buffer, uint32_t length) = 0;
    virtual uint32_t GetDevice() = 0;
    virtual int32_t GetDeviceInfo(uint32_t device, BASS_DEVICEINFO* info) = 0;
    virtual int32_t SetDevice(uint32_t device) = 0;
    virtual double ChannelBytes2Seconds(uint32_t handle, uint64_t pos) = 0;
    virtual uint64_t ChannelSeconds2Bytes(uint32_t handle, double pos) = 0;
    virtual uint32_t ChannelIsActive(uint32_t handle) = 0;
    virtual int32_t RecordInit(int32_t device) = 0;
    virtual int32_t RecordFree() = 0;
    virtual HRECORD RecordStart(uint32_t freq, uint32_t chans, uint32_t flags, RECORDPROC* proc, void* user) = 0;
};

// The web-or-file rule of Load on an engine: a source whose first four bytes
// are exactly "http" opens as a web stream (which waits on the network),
// given bytes as a memory stream, anything else as a file. Safe on any
// thread; 0 when the engine cannot open it.
uint32_t OpenSource(BassApi& api, const std::string& source, const std::vector<uint8_t>* bytes = nullptr,
                    uint32_t offset = 0);

class BassPlayer {
public:
    // The engine must outlive the object and its copies.
    explicit BassPlayer(BassApi& api) : api_(&api) {}
    // Copying yields an equivalent object on the same engine (its
    // destruction frees the device too).
    BassPlayer(const BassPlayer&) = default;
    BassPlayer& operator=(const BassPlayer&) = default;
    // Frees the engine's output device.
    ~BassPlayer();

    int32_t Init(int32_t device = -1, uint32_t frequency = 44100, uint32_t flags = 0, void* window = nullptr);
    int32_t Free();
    // Without the flag: resumes where the stream stopped; with it: restarts
    // unless the flag is true. Handle 0 returns 0 without calling the engine.
    int32_t Play(uint32_t handle, std::optional<bool> continue_flag = std::nullopt);
    int32_t Pause(uint32_t handle);
    int32_t Stop(uint32_t handle);
    // A source starting with exactly "http" (case-sensitive) opens a web
    // stream at offset; else non-empty bytes open a memory stream (the bytes
    // must outlive the stream); else the source opens as a file path.
    // Returns the stream handle, 0 on failure.
    uint32_t Load(const std::string& source = std::string(), const std::vector<uint8_t>* bytes = nullptr,
                  uint32_t offset = 0);
    int32_t StreamFree(uint32_t handle);
    float GetCpu();
    int32_t GetLength(uint32_t handle);  // low 32 bits of the byte length; -1 when invalid
    std::string PositionText(uint32_t handle);  // "mm:ss" at the engine's byte rate
    int32_t PositionMinutes(uint32_t handle);
    int32_t PositionSeconds(uint32_t handle);
    std::string LengthText(uint32_t handle);
    int32_t LengthMinutes(uint32_t handle);
    int32_t LengthSeconds(uint32_t handle);
    int32_t FileSize(uint32_t handle);
    int32_t FileBuffered(uint32_t handle);
    bool FileConnected(uint32_t handle);
    int32_t GetPosition(uint32_t handle);  // low 32 bits of the byte position
    int32_t SetPosition(uint32_t handle, int32_t position);  // sign-extended to 64 bits
    int32_t SetVolume(uint32_t handle, int32_t volume);      // 0..100 -> volume / 100
    int32_t GetVolume(uint32_t handle);                      // attribute * 100, truncated
    int32_t SetMasterVolume(int32_t volume);
    float GetMasterVolume();  // unscaled 0.0..1.0
    // buffer: the first element of the caller's array; length: bytes or a
    // BASS_DATA_* flag. Returns the engine's result as a signed value.
    int32_t GetData(uint32_t handle, void* buffer, uint32_t length);
    int32_t GetDevice();
    // Without a device: the current one (GetDevice).
    int32_t GetDeviceInfo(std::optional<int32_t> device, BASS_DEVICEINFO& info);
    int32_t SetDevice(int32_t device);
    double BytesToSeconds(uint32_t handle, int64_t bytes);
    int64_t SecondsToBytes(uint32_t handle, double seconds);
    // seconds_part false: whole minutes of seconds; true: whole seconds within the minute.
    static int32_t SplitMinSec(double seconds, bool seconds_part);
    int32_t IsActive(uint32_t handle);  // BASS_ACTIVE_*
    int32_t RecordInit(int32_t device = -1);
    int32_t RecordFree();
    uint32_t RecordStart(RECORDPROC* procedure, std::optional<uint32_t> channels, std::optional<uint32_t> frequency,
                         uint32_t flags);
    int32_t Stop2(uint32_t handle);
    int32_t Pause2(uint32_t handle);

    // The byte-rate rules on a plain byte count (what the methods above use).
    static int32_t MinutesOf(int32_t bytes);
    static int32_t SecondsOf(int32_t bytes);
    static std::string TimeText(int32_t bytes);

private:
    BassApi* api_;
};

}  // namespace quavio
