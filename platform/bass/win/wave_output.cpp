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
    uint32_t generation = 0;
    bool paused = false;
    bool at_end = false;
    bool failed = false;
    DWORD failed_at = 0;
};

class WaveOutput final : public Output {
public:
    WaveOutput(uint32_t index, const WaveApi& api) : index_(index), api_(api) {}
    ~WaveOutput() override {
        std::lock_guard<std::mutex> lock(mu_);
        for (auto& [c, s] : slots_) Close(s);
    }

    void Service(const std::vector<std::shared_ptr<Channel>>& channels) override {
        std::lock_guard<std::mutex> lock(mu_);
        for (auto& cp : channels) {
            Channel& c = *cp;
            std::lock_guard<std::mutex> cl(c.mu);
            auto it = slots_.find(&c);
            if (it == slots_.end()) {
                if (c.run != Channel::Run::kPlaying) continue;
                Slot s;
                s.generation = c.generation;
                it = slots_.emplace(&c, std::move(s)).first;
            }
            ServiceOne(c, it->second);
        }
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

    void ServiceOne(Channel& c, Slot& s) {
        if (s.generation != c.generation || (c.run == Channel::Run::kStopped && Busy(s))) {
            Drop(s);
            s.generation = c.generation;
        }
        for (int i = 0; i < kBuffers; ++i) {
            if (s.queued[i] && (s.hdr[i].dwFlags & WHDR_DONE)) {
                api_.unprepare(s.wo, &s.hdr[i], sizeof(WAVEHDR));
                s.queued[i] = false;
                c.Heard(s.heard[i].data(), s.frames[i]);
            }
        }
        if (c.run == Channel::Run::kPaused) {
            if (s.wo && !s.paused) api_.pause(s.wo);
            s.paused = true;
            return;
        }
        if (c.run != Channel::Run::kPlaying) return;
        if (!s.wo) {
            if (s.failed && api_.ticks() - s.failed_at < kRetryMs) {
                c.stalled = true;
                return;
            }
            WAVEFORMATEX f = Format();
            if (api_.open(&s.wo, index_, &f, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
                s.wo = nullptr;
                Fail(c, s);
                return;
            }
            s.failed = false;
            s.paused = false;
        }
        if (s.paused) api_.restart(s.wo);
        s.paused = false;
        float gain = std::max(0.0f, c.volume) * master_;
        for (int i = 0; i < kBuffers && !s.at_end; ++i) {
            if (s.queued[i]) continue;
            s.heard[i].resize(kBufferFrames * 2);
            ReadStatus st;
            size_t n = c.stream->Read(s.heard[i].data(), kBufferFrames, &st);
            if (n == 0) {
                if (st == ReadStatus::kEnd) s.at_end = true;
                else c.stalled = true;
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
            if (api_.prepare(s.wo, &h, sizeof h) != MMSYSERR_NOERROR) {
                Fail(c, s);
                return;
            }
            if (api_.write(s.wo, &h, sizeof h) != MMSYSERR_NOERROR) {
                api_.unprepare(s.wo, &h, sizeof h);
                Fail(c, s);
                return;
            }
            s.queued[i] = true;
        }
        if (s.at_end && !Busy(s)) {
            c.Ended();
            s.at_end = false;
        }
    }

    // The device refused: what it held is dropped, the stream goes back to
    // what was heard, and the channel stalls until the device plays again.
    void Fail(Channel& c, Slot& s) {
        Close(s);
        s.failed = true;
        s.failed_at = api_.ticks();
        c.stalled = true;
        c.stream->Seek(c.pos);
    }
    void Drop(Slot& s) {
        if (s.wo) api_.reset(s.wo);
        for (int i = 0; i < kBuffers; ++i) {
            if (s.queued[i] && s.wo) api_.unprepare(s.wo, &s.hdr[i], sizeof(WAVEHDR));
            s.queued[i] = false;
        }
        s.at_end = false;
    }
    void Close(Slot& s) {
        Drop(s);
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
