// Turns compressed MP3 frames into 16-bit PCM at the stream's own rate and
// channel count. The Windows build decodes through ACM; tests plug in fakes.
// A decoder may hold frames back (output lags its input); the stream counts
// samples from the last reset, so a lag shifts nothing. Platform-free.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/bass/core/mpeg_frame.h"

namespace quavio::bass {

class FrameDecoder {
public:
    virtual ~FrameDecoder() = default;
    // Forgets everything fed so far (before decoding from a new place).
    virtual bool Reset() = 0;
    // Feeds one whole frame; appends the interleaved samples that came out.
    virtual bool Decode(const uint8_t* frame, size_t n, std::vector<int16_t>& out) = 0;
    // No more frames: appends what is still held back.
    virtual void Flush(std::vector<int16_t>& out) = 0;
};

using DecoderFactory = std::function<std::unique_ptr<FrameDecoder>(const MpegHeader& format)>;

}  // namespace quavio::bass
