// Made-up MP3 and WAV files for the core tests, and a decoder whose output
// tells which frame and sample it came from.
#pragma once
#include <stdint.h>
#include <string.h>

#include <memory>
#include <vector>

#include "platform/bass/core/frame_decoder.h"

namespace quavio::bass::test {

// Header bytes of three stream kinds.
struct Kind {
    uint8_t b1, b2, b3;
    uint32_t frame_bytes, spf, rate, channels;
};
constexpr Kind kMpeg1 = {0xFB, 0x90, 0x00, 417, 1152, 44100, 2};  // 128 kbps 44.1 kHz stereo
constexpr Kind kMpeg1At48 = {0xFB, 0x94, 0x00, 384, 1152, 48000, 2};
constexpr Kind kMpeg2Mono = {0xF3, 0x80, 0xC0, 208, 576, 22050, 1};  // 64 kbps 22.05 kHz mono

inline void AppendFrame(std::vector<uint8_t>& out, const Kind& k, uint32_t index) {
    size_t at = out.size();
    out.resize(at + k.frame_bytes, 0x11);
    out[at] = 0xFF;
    out[at + 1] = k.b1;
    out[at + 2] = k.b2;
    out[at + 3] = k.b3;
    memcpy(&out[at + 100], &index, 4);
}

inline std::vector<uint8_t> MakeMp3(const Kind& k, uint32_t frames, bool id3 = false, bool xing = false,
                                    bool trailing = false) {
    std::vector<uint8_t> out;
    if (id3) {
        uint8_t tag[10] = {'I', 'D', '3', 3, 0, 0, 0, 0, 2, 0};  // 256-byte body
        out.insert(out.end(), tag, tag + 10);
        out.insert(out.end(), 256, 0xFF);  // sync-like bytes inside the tag
    }
    if (xing) {
        size_t at = out.size();
        AppendFrame(out, k, 0xFFFFFFFF);
        size_t side = k.spf == 1152 ? (k.channels == 1 ? 17 : 32) : (k.channels == 1 ? 9 : 17);
        memcpy(&out[at + 4 + side], "Info\0\0\0\1", 8);
        uint8_t n[4] = {uint8_t(frames >> 24), uint8_t(frames >> 16), uint8_t(frames >> 8), uint8_t(frames)};
        memcpy(&out[at + 4 + side + 8], n, 4);
    }
    for (uint32_t i = 0; i < frames; ++i) AppendFrame(out, k, i);
    if (trailing) {
        uint8_t ape[32] = {'A', 'P', 'E', 'T', 'A', 'G', 'E', 'X', 0xD0, 7, 0, 0, 64, 0, 0, 0};
        out.insert(out.end(), 32, 0xFF);  // items
        out.insert(out.end(), ape, ape + 32);
        std::vector<uint8_t> v1(128, 0xFF);
        memcpy(v1.data(), "TAG", 3);
        out.insert(out.end(), v1.begin(), v1.end());
    }
    return out;
}

// Sample value of source frame f.
inline int16_t Ramp(uint64_t f) { return static_cast<int16_t>(f % 30000); }

// Holds one frame back, like the real codec; frame n yields Ramp values.
class RampDecoder final : public FrameDecoder {
public:
    explicit RampDecoder(const MpegHeader& h) : spf_(h.samples_per_frame), ch_(h.channels) {}
    bool Reset() override {
        held_.clear();
        return true;
    }
    bool Decode(const uint8_t* frame, size_t n, std::vector<int16_t>& out) override {
        if (n < 104) return false;
        uint32_t index;
        memcpy(&index, frame + 100, 4);
        out.insert(out.end(), held_.begin(), held_.end());
        held_.clear();
        for (uint32_t s = 0; s < spf_; ++s)
            for (uint32_t c = 0; c < ch_; ++c)
                held_.push_back(static_cast<int16_t>(c ? -Ramp(uint64_t(index) * spf_ + s) : Ramp(uint64_t(index) * spf_ + s)));
        return true;
    }
    void Flush(std::vector<int16_t>& out) override {
        out.insert(out.end(), held_.begin(), held_.end());
        held_.clear();
    }

private:
    uint32_t spf_, ch_;
    std::vector<int16_t> held_;
};

inline DecoderFactory RampDecoders() {
    return [](const MpegHeader& h) -> std::unique_ptr<FrameDecoder> { return std::make_unique<RampDecoder>(h); };
}

// A WAV file; samples[i] for frame i, channel c: value(i, c).
template <class F>
std::vector<uint8_t> MakeWav(uint32_t rate, uint32_t channels, uint32_t bits, uint32_t frames, F value,
                             uint32_t tag = 1, int64_t lie_data = -1) {
    uint32_t ba = channels * bits / 8;
    uint32_t data = frames * ba;
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
    auto u16 = [&](uint32_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T'});
    u32(3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd chunk with its pad byte
    out.insert(out.end(), {'f', 'm', 't', ' '});
    u32(16);
    u16(tag); u16(channels); u32(rate); u32(rate * ba); u16(ba); u16(bits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(lie_data >= 0 ? static_cast<uint32_t>(lie_data) : data);
    for (uint32_t i = 0; i < frames; ++i)
        for (uint32_t c = 0; c < channels; ++c) {
            int32_t v = value(i, c);  // 16-bit range
            if (bits == 8) out.push_back(uint8_t((v >> 8) + 128));
            else if (bits == 16) u16(uint16_t(v));
            else if (bits == 24) { out.push_back(0); u16(uint16_t(v)); }
            else if (tag == 3) { float f = v / 32768.0f; uint32_t b; memcpy(&b, &f, 4); u32(b); }
            else { u16(0); u16(uint16_t(v)); }
        }
    return out;
}

}  // namespace quavio::bass::test
