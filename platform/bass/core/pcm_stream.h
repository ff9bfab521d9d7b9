// One stream's audio as the engine delivers it: 16-bit stereo at 44,100 Hz,
// whatever the source, with exact lengths and frame-accurate seeks. Opens
// MP3 and WAV by their content; anything else is refused. Platform-free.
#pragma once
#include <stdint.h>

#include <memory>
#include <vector>

#include "platform/bass/core/byte_source.h"
#include "platform/bass/core/demux.h"
#include "platform/bass/core/frame_decoder.h"

namespace quavio::bass {

constexpr uint32_t kOutRate = 44100;
constexpr uint32_t kOutFrameBytes = 4;

class PcmStream {
public:
    enum class Open { kOk, kNeedMore, kRefused };

    // Tries to open the source as it is now; kNeedMore when a download has
    // not brought enough bytes yet to decide.
    static Open Create(std::shared_ptr<ByteSource> src, const DecoderFactory& decoders,
                       std::unique_ptr<PcmStream>* out);

    // Output frames of the whole stream; -1 while unknown. *exact false for
    // an estimate (a download whose end has not arrived).
    int64_t Length(bool* exact = nullptr);
    uint64_t position() const { return pos_; }
    bool Seek(uint64_t frame);
    // Reads up to n frames (stereo pairs) at the position into dst.
    size_t Read(int16_t* dst, size_t n, ReadStatus* status);

    ByteSource& source() { return *src_; }
    uint64_t SourcePosition() { return demux_->SourcePosition(); }
    uint64_t AudioStart() { return demux_->AudioStart(); }

private:
    PcmStream(std::shared_ptr<ByteSource> src, std::unique_ptr<Demux> demux);
    int16_t At(int64_t frame, int ch) const;
    bool Fill(int64_t upto, ReadStatus* status);

    std::shared_ptr<ByteSource> src_;
    std::unique_ptr<Demux> demux_;
    uint32_t rate_;
    uint64_t pos_ = 0;
    // Source frames [base_, base_ + buf_.size()/2) held for the resampler.
    std::vector<int16_t> buf_;
    int64_t base_ = 0;
    bool ended_ = false;
    int64_t src_total_ = -1;  // source frames once the end was reached
};

}  // namespace quavio::bass
