/*
 * Computes windowed FFT magnitudes in place, in double precision.
 */
#include "platform/bass/core/spectrum.h"

#include <cmath>
#include <complex>
#include <vector>

namespace quavio::bass {

void Spectrum(const int16_t* frames, size_t n, float* out) {
    const double pi = 3.14159265358979323846;
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < n; ++i) {
        // The sum of both channels over 65536 is their average scaled to -1..1.
        double mono = (frames[2 * i] + frames[2 * i + 1]) / 65536.0;
        double w = 0.5 - 0.5 * std::cos(2 * pi * i / (n - 1));
        x[i] = mono * w;
    }
    // Iterative radix-2 FFT.
    for (size_t i = 1, j = 0; i < n; ++i) {
        // j counts in bit-reversed order: for n = 8, i = 1 pairs with j = 4. Swapping only when i
        // < j avoids undoing a swap.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2 * pi / len);
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1, 0);
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
                w *= step;
            }
        }
    }
    // The window halves the amplitude and a sine splits over two mirrored bins, leaving n/4.
    for (size_t k = 0; k < n / 2; ++k) out[k] = static_cast<float>(std::abs(x[k]) * 4.0 / n);
}

}  // namespace quavio::bass
