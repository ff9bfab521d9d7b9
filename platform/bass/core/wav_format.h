// RIFF WAVE headers: the fmt and data chunks, bounds-checked; sizes that
// lie are cut to what the source holds. Platform-free.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace quavio::bass {

struct WavFormat {
    uint32_t channels = 0;
    uint32_t sample_rate = 0;
    uint32_t bits = 0;     // 8, 16, 24, 32
    bool is_float = false;  // 32-bit IEEE float
    uint64_t data_offset = 0;
    uint64_t data_bytes = 0;  // as the header says; the reader cuts it to the source
    uint32_t block_align() const { return channels * (bits / 8); }
};

// p holds the first n bytes of the source. Returns false when this is not a
// WAV file of a kind we play (or the header is cut before the data chunk).
bool ParseWav(const uint8_t* p, size_t n, WavFormat* out);

// The first bytes say RIFF....WAVE.
bool LooksLikeWav(const uint8_t* p, size_t n);

}  // namespace quavio::bass
