// The texts of the download list's progress and status cells.
// Platform-free.
#pragma once
#include <stdint.h>

#include <string>

namespace quavio::fetchdock {

// Integer part of done / total * 100, clamped to 0..100; -1 when the total
// is unknown (0 or less).
int PercentOf(int64_t done, int64_t total);
// Bytes as MB with one decimal ("1.5").
std::string MegabyteText(int64_t bytes);
// KB per tick: "120.00KB/s", from 1024 on "1.00MB/s".
std::string SpeedText(int64_t kilobytes);
// "1.5MB/4.0MB 37%  120.00KB/s"; without a known total "1.5MB  120.00KB/s".
std::string RunningText(int64_t done, int64_t total, int64_t kilobytes);
// "4.0MB  100%".
std::string CompletedText(int64_t size);

}  // namespace quavio::fetchdock
