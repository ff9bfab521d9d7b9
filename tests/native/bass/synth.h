// Made-up WAV files for the core tests, whose samples tell where they came from.
#pragma once
#include <stdint.h>
#include <string.h>

#include <memory>
#include <vector>


namespace quavio::bass::test {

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
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'});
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

// Sample value of source frame f.
inline int16_t Ramp(uint64_t f) { return static_cast<int16_t>(f % 30000); }

// 44.1 kHz stereo 16-bit: frame f holds Ramp(f) left and -Ramp(f) right.
inline std::vector<uint8_t> MakeRampWav(uint32_t frames) {
    return MakeWav(44100, 2, 16, frames, [](uint32_t i, uint32_t c) { return c ? -Ramp(i) : Ramp(i); });
}

}  // namespace quavio::bass::test
