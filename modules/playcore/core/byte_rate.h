// The engine's byte rate: every stream position is counted as 44,100 frames
// of 4 bytes a second (176.4 bytes a millisecond), whatever the source's own
// format. Time texts, positions handed to the lyrics, seeks and the slider
// all convert with these. Platform-free.
#pragma once
#include <stdint.h>

namespace quavio::playcore {

constexpr int64_t kBytesPerSecond = 176400;

// Whole milliseconds of a byte position (truncated toward zero).
constexpr int64_t MsOfBytes(int64_t bytes) { return bytes * 1000 / kBytesPerSecond; }

// The byte position of a time in milliseconds (truncated toward zero).
constexpr int64_t BytesOfMs(int64_t ms) { return ms * kBytesPerSecond / 1000; }

}  // namespace quavio::playcore
