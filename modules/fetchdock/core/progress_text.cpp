#include "modules/fetchdock/core/progress_text.h"

#include <stdio.h>

namespace quavio::fetchdock {
namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

int PercentOf(int64_t done, int64_t total) {
    if (total <= 0) return -1;
    if (done <= 0) return 0;
    if (done >= total) return 100;
    return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

std::string MegabyteText(int64_t bytes) { return Fixed(static_cast<double>(bytes) / 1048576.0, 1); }

std::string SpeedText(int64_t kilobytes) {
    if (kilobytes >= 1024) return Fixed(static_cast<double>(kilobytes) / 1024.0, 2) + "MB/s";
    return Fixed(static_cast<double>(kilobytes), 2) + "KB/s";
}

std::string RunningText(int64_t done, int64_t total, int64_t kilobytes) {
    int percent = PercentOf(done, total);
    if (percent < 0) return MegabyteText(done) + "MB  " + SpeedText(kilobytes);
    return MegabyteText(done) + "MB/" + MegabyteText(total) + "MB " + std::to_string(percent) + "%  " +
           SpeedText(kilobytes);
}

std::string CompletedText(int64_t size) { return MegabyteText(size) + "MB  100%"; }

}  // namespace quavio::fetchdock
