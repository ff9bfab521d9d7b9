// Magnitude spectrum of the samples last heard. Platform-free.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace quavio::bass {

// frames: interleaved stereo, oldest first, count = n (a power of two, at
// least 2). Mixes to mono, applies a Hann window and writes n/2 magnitudes;
// a full-scale sine gives about 1.0 in its bin (k * 44100 / n Hz).
void Spectrum(const int16_t* frames, size_t n, float* out);

}  // namespace quavio::bass
