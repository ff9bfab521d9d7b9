#include "platform/bass/win/wave_output.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace quavio::bass {

namespace {

constexpr int kBuffers = 4;
constexpr size_t kBufferFrames = 2205;  // 50 ms
// How often a device that failed is tried again.
constexpr DWORD kRetryMs = 250;
// Bounds of the rest between services while a channel plays: never so
// long that the buffers run dry, never so short that a coarse device
// position makes the thread spin.
constexpr double kMinWaitMs = 5;
constexpr double kMaxWaitMs = 50;

WAVEFORMATEX Format() {
    WAVEFORMATEX f = {};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 2;
    f.nSamplesPerSec = 44100;
    f.wBitsPerSample = 16;
    f.nBlockAlign = 4;
    f.nAvgBytesPerSec = 44100 * 4;
    return f;
}

struct Slot {
    HWAVEOUT wo = nullptr;  // null while the device is closed or failed
    WAVEHDR hdr[kBuffers] = {};
    std::vector<int16_t> heard[kBuffers];  // as decoded, for the channel's data
    std::vector<int16_t> out[kBuffers];    // with the gain applied
    size_t frames[kBuffers] = {};
    bool queued[kBuffers] = {};
    uint64_t ends_at[kBuffers] = {};  // frames written, counted from base, when it is played
    uint32_t generation = 0;
    bool paused = false;
    bool at_end = false;
    bool failed = false;
    DWORD failed_at = 0;
    // The device counts what it played since it was opened or reset; base
    // is the channel's frame where that count began.
    uint64_t base = 0;
    uint64_t written = 0;
    UINT unit = 0;  // the device's kind of position, its running total
    DWORD last_raw = 0;
    uint64_t units = 0;
};

class WaveOutput final : public Output {
public:
    WaveOutput(uint32_t index, const WaveApi& api) : index_(index), api_(api) {}
    ~WaveOutput() override {
        std::lock_guard<std::mutex> lock(mu_);
        for (auto& [c, s] : slots_) Close(s);
    }

    double Service(const std::vector<std::shared_ptr<Channel>>& channels, double now_ms) override {
        std::lock_guard<std::mutex> lock(mu_);
        double wait = -1;
        for (auto& cp : channels) {
            Channel& c = *cp;
            std::lock_guard<std::mutex> cl(c.mu);
            auto it = slots_.find(&c);
            if (it == slots_.end()) {
                if (c.run != Channel::Run::kPlaying) continue;
                Slot s;
                s.generation = c.generation;
                s.base = c.pos;
                it = slots_.emplace(&c, std::move(s)).first;
            }
            double w = ServiceOne(c, it->second, now_ms);
            if (w >= 0 && (wait < 0 || w < wait)) wait = w;
        }
        return wait;
    }

    void Forget(Channel* channel) override {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = slots_.find(channel);
        if (it == slots_.end()) return;
        Close(it->second);
        slots_.erase(it);
    }

    void SetMasterVolume(float volume) override { master_ = volume; }

private:
    static bool Busy(const Slot& s) { return std::any_of(s.queued, s.queued + kBuffers, [](bool q) { return q; }); }

    double ServiceOne(Channel& c, Slot& s, double now_ms) {
        if (s.generation != c.generation || (c.run == Channel::Run::kStopped && Busy(s))) {
            Drop(s, c);
            s.generation = c.generation;
        }
        bool completed = false;
        for (int i = 0; i < kBuffers; ++i) {
            if (s.queued[i] && (s.hdr[i].dwFlags & WHDR_DONE)) {
                api_.unprepare(s.wo, &s.hdr[i], sizeof(WAVEHDR));
                s.queued[i] = false;
                c.Heard(s.heard[i].data(), s.frames[i]);
                completed = true;
            }
        }
        if (c.run == Channel::Run::kPaused) {
            if (s.wo && !s.paused) api_.pause(s.wo);
            s.paused = true;
            c.clocked = false;
            return -1;
        }
        if (c.run != Channel::Run::kPlaying) return -1;
        if (!s.wo) {
            if (s.failed && api_.ticks() - s.failed_at < kRetryMs) {
                c.stalled = true;
                return static_cast<double>(kRetryMs - (api_.ticks() - s.failed_at));
            }
            WAVEFORMATEX f = Format();
            if (api_.open(&s.wo, index_, &f, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
                s.wo = nullptr;
                return Fail(c, s);
            }
            s.failed = false;
            s.paused = false;
            Restart(s, c);
        }
        if (s.paused) api_.restart(s.wo);
        s.paused = false;
        float gain = std::max(0.0f, c.volume) * master_;
        bool starved = false;
        for (int i = 0; i < kBuffers && !s.at_end; ++i) {
            if (s.queued[i]) continue;
            s.heard[i].resize(kBufferFrames * 2);
            ReadStatus st;
            size_t n = c.stream->Read(s.heard[i].data(), kBufferFrames, &st);
            if (n == 0) {
                if (st == ReadStatus::kEnd) {
                    s.at_end = true;
                } else {
                    c.stalled = true;
                    starved = true;
                }
                break;
            }
            c.stalled = false;
            s.out[i].resize(n * 2);
            for (size_t k = 0; k < n * 2; ++k) {
                float v = s.heard[i][k] * gain;
                s.out[i][k] = static_cast<int16_t>(std::max(-32768.0f, std::min(32767.0f, v)));
            }
            WAVEHDR& h = s.hdr[i];
            h = WAVEHDR{};
            h.lpData = reinterpret_cast<LPSTR>(s.out[i].data());
            h.dwBufferLength = static_cast<DWORD>(n * 4);
            s.frames[i] = n;
            if (api_.prepare(s.wo, &h, sizeof h) != MMSYSERR_NOERROR) return Fail(c, s);
            if (api_.write(s.wo, &h, sizeof h) != MMSYSERR_NOERROR) {
                api_.unprepare(s.wo, &h, sizeof h);
                return Fail(c, s);
            }
            s.queued[i] = true;
            s.written += n;
            s.ends_at[i] = s.written;
        }
        if (s.at_end && !Busy(s)) {
            c.Ended();
            c.clocked = false;
            s.at_end = false;
            return -1;
        }
        int64_t played = Played(s);
        SetClock(c, s, played, completed, now_ms);
        return NextWait(s, played, starved);
    }

    // Frames the device has played since base, or -1 when it does not say.
    int64_t Played(Slot& s) {
        MMTIME t = {};
        t.wType = TIME_SAMPLES;
        if (!api_.position || api_.position(s.wo, &t, sizeof t) != MMSYSERR_NOERROR) return -1;
        DWORD raw;
        switch (t.wType) {
            case TIME_SAMPLES: raw = t.u.sample; break;
            case TIME_BYTES: raw = t.u.cb; break;
            case TIME_MS: raw = t.u.ms; break;
            default: return -1;
        }
        if (t.wType != s.unit) {
            s.unit = t.wType;
            s.units = raw;
        } else {
            s.units += static_cast<DWORD>(raw - s.last_raw);  // the device's count wraps
        }
        s.last_raw = raw;
        uint64_t frames = s.unit == TIME_SAMPLES ? s.units
                          : s.unit == TIME_BYTES ? s.units / 4
                                                 : s.units * kOutRate / 1000;
        return static_cast<int64_t>(std::min(frames, s.written));
    }

    // Where the listener is runs on from the device's position; a device
    // that does not tell it runs on from the last buffer seen finished.
    static void SetClock(Channel& c, Slot& s, int64_t played, bool completed, double now_ms) {
        c.limit = s.base + s.written;
        if (played >= 0) {
            c.anchor_pos = s.base + static_cast<uint64_t>(played);
        } else if (completed || !c.clocked) {
            c.anchor_pos = c.pos;
        } else {
            return;
        }
        c.anchor_ms = now_ms;
        c.clocked = true;
    }

    static double NextWait(const Slot& s, int64_t played, bool starved) {
        if (played < 0 || starved) return kMaxWaitMs;
        uint64_t next = UINT64_MAX;
        for (int i = 0; i < kBuffers; ++i)
            if (s.queued[i]) next = std::min(next, s.ends_at[i]);
        if (next == UINT64_MAX) return kMaxWaitMs;
        uint64_t left = next > static_cast<uint64_t>(played) ? next - static_cast<uint64_t>(played) : 0;
        double ms = static_cast<double>(left) * 1000.0 / kOutRate + 1;
        return std::max(kMinWaitMs, std::min(kMaxWaitMs, ms));
    }

    // The device refused: what it held is dropped, the stream goes back to
    // what was heard, and the channel stalls until the device plays again.
    double Fail(Channel& c, Slot& s) {
        int64_t played = s.wo ? Played(s) : -1;
        if (played >= 0)
            c.pos = std::max(c.pos, s.base + static_cast<uint64_t>(played));
        else if (c.clocked)
            c.pos = std::max(c.pos, c.anchor_pos);
        c.shown = c.pos;
        c.clocked = false;
        Close(s);
        s.failed = true;
        s.failed_at = api_.ticks();
        c.stalled = true;
        c.stream->Seek(c.pos);
        return kRetryMs;
    }
    // The device's count starts again from the channel's heard position.
    static void Restart(Slot& s, const Channel& c) {
        s.base = c.pos;
        s.written = 0;
        s.unit = 0;
        s.units = 0;
        s.last_raw = 0;
    }
    // Whatever the device holds is dropped, and its count starts again.
    void Clear(Slot& s) {
        if (s.wo) api_.reset(s.wo);
        for (int i = 0; i < kBuffers; ++i) {
            if (s.queued[i] && s.wo) api_.unprepare(s.wo, &s.hdr[i], sizeof(WAVEHDR));
            s.queued[i] = false;
        }
        s.at_end = false;
    }
    void Drop(Slot& s, Channel& c) {
        Clear(s);
        c.clocked = false;
        Restart(s, c);
    }
    void Close(Slot& s) {
        Clear(s);
        if (s.wo) api_.close(s.wo);
        s.wo = nullptr;
    }

    uint32_t index_;
    WaveApi api_;
    std::mutex mu_;
    std::map<Channel*, Slot> slots_;
    std::atomic<float> master_{1.0f};
};

}  // namespace

std::vector<std::string> WaveDevices() {
    std::vector<std::string> names;
    UINT n = waveOutGetNumDevs();
    for (UINT i = 0; i < n; ++i) {
        WAVEOUTCAPSA caps = {};
        names.push_back(waveOutGetDevCapsA(i, &caps, sizeof caps) == MMSYSERR_NOERROR ? caps.szPname : "");
    }
    return names;
}

std::unique_ptr<Output> OpenWaveOutput(uint32_t index, const WaveApi& api) {
    // Probe the device once so a device that cannot play 44.1 kHz stereo
    // falls back to no sound at BASS_Init.
    UINT id = index == kDefaultOutput ? WAVE_MAPPER : index;
    WAVEFORMATEX f = Format();
    if (api.open(nullptr, id, &f, 0, 0, WAVE_FORMAT_QUERY) != MMSYSERR_NOERROR) return nullptr;
    return std::make_unique<WaveOutput>(id, api);
}

}  // namespace quavio::bass
