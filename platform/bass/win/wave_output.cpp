#include "platform/bass/win/wave_output.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace quavio::bass {

namespace {

constexpr int kBuffers = 4;
constexpr size_t kBufferFrames = 2205;  // 50 ms

struct Slot {
    HWAVEOUT wo = nullptr;
    WAVEHDR hdr[kBuffers] = {};
    std::vector<int16_t> heard[kBuffers];  // as decoded, for the channel's data
    std::vector<int16_t> out[kBuffers];    // with the gain applied
    size_t frames[kBuffers] = {};
    bool queued[kBuffers] = {};
    uint32_t generation = 0;
    bool paused = false;
    bool at_end = false;
};

class WaveOutput final : public Output {
public:
    explicit WaveOutput(uint32_t index) : index_(index) {}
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
                if (!Open(s)) continue;
                s.generation = c.generation;
                it = slots_.emplace(&c, std::move(s)).first;
            }
            Slot& s = it->second;
            bool busy = std::any_of(s.queued, s.queued + kBuffers, [](bool q) { return q; });
            if (s.generation != c.generation || (c.run == Channel::Run::kStopped && busy)) {
                Drop(s);
                s.generation = c.generation;
            }
            for (int i = 0; i < kBuffers; ++i) {
                if (s.queued[i] && (s.hdr[i].dwFlags & WHDR_DONE)) {
                    waveOutUnprepareHeader(s.wo, &s.hdr[i], sizeof(WAVEHDR));
                    s.queued[i] = false;
                    c.Heard(s.heard[i].data(), s.frames[i]);
                }
            }
            if (c.run == Channel::Run::kPaused) {
                if (!s.paused) waveOutPause(s.wo);
                s.paused = true;
                continue;
            }
            if (c.run != Channel::Run::kPlaying) continue;
            if (s.paused) waveOutRestart(s.wo);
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
                if (waveOutPrepareHeader(s.wo, &h, sizeof h) != MMSYSERR_NOERROR) break;
                if (waveOutWrite(s.wo, &h, sizeof h) != MMSYSERR_NOERROR) {
                    waveOutUnprepareHeader(s.wo, &h, sizeof h);
                    break;
                }
                s.queued[i] = true;
            }
            busy = std::any_of(s.queued, s.queued + kBuffers, [](bool q) { return q; });
            if (s.at_end && !busy) {
                c.Ended();
                s.at_end = false;
            }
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
    bool Open(Slot& s) {
        WAVEFORMATEX f = {};
        f.wFormatTag = WAVE_FORMAT_PCM;
        f.nChannels = 2;
        f.nSamplesPerSec = 44100;
        f.wBitsPerSample = 16;
        f.nBlockAlign = 4;
        f.nAvgBytesPerSec = 44100 * 4;
        return waveOutOpen(&s.wo, index_, &f, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
    }
    void Drop(Slot& s) {
        waveOutReset(s.wo);
        for (int i = 0; i < kBuffers; ++i) {
            if (s.queued[i]) waveOutUnprepareHeader(s.wo, &s.hdr[i], sizeof(WAVEHDR));
            s.queued[i] = false;
        }
        s.at_end = false;
    }
    void Close(Slot& s) {
        Drop(s);
        waveOutClose(s.wo);
    }

    uint32_t index_;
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

std::unique_ptr<Output> OpenWaveOutput(uint32_t index) {
    // Probe the device once so a device that cannot play 44.1 kHz stereo
    // falls back to no sound at BASS_Init.
    WAVEFORMATEX f = {};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 2;
    f.nSamplesPerSec = 44100;
    f.wBitsPerSample = 16;
    f.nBlockAlign = 4;
    f.nAvgBytesPerSec = 44100 * 4;
    if (waveOutOpen(nullptr, index, &f, 0, 0, WAVE_FORMAT_QUERY) != MMSYSERR_NOERROR) return nullptr;
    return std::make_unique<WaveOutput>(index);
}

}  // namespace quavio::bass
