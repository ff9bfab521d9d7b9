// One stream's audio as the engine delivers it: 16-bit stereo at 44,100 Hz
// through swresample's high-quality filter, whatever the source, with exact
// lengths and sample-exact seeks. Platform-free.
#pragma once
#include <stdint.h>

#include <memory>
#include <vector>

#include "platform/bass/core/byte_source.h"
#include "platform/bass/core/decoder.h"

struct SwrContext;

namespace quavio::bass {

constexpr uint32_t kOutRate = 44100;
constexpr uint32_t kOutFrameBytes = 4;

class PcmStream {
public:
    // nullptr when the source holds no audio that decodes.
    static std::unique_ptr<PcmStream> Create(std::shared_ptr<ByteSource> src);
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    // Output frames of the whole stream; -1 while unknown. *exact false for
    // an estimate (a download whose end has not arrived).
    int64_t Length(bool* exact = nullptr);
    uint64_t position() const { return pos_; }
    bool Seek(uint64_t frame);
    // Reads up to n frames (stereo pairs) at the position into dst.
    size_t Read(int16_t* dst, size_t n, ReadStatus* status);

    ByteSource& source() { return *src_; }
    uint64_t SourcePosition() { return decoder_->SourcePosition(); }
    uint64_t AudioStart() { return decoder_->AudioStart(); }

private:
    PcmStream(std::shared_ptr<ByteSource> src, std::unique_ptr<Decoder> decoder);
    bool ResetResampler();
    // Produces converted frames into out_ until it holds some or the source ends.
    bool Produce(ReadStatus* status);

    std::shared_ptr<ByteSource> src_;
    std::unique_ptr<Decoder> decoder_;
    SwrContext* swr_ = nullptr;
    bool mono_ = false;
    uint32_t rate_;
    // Source and output samples that start together: seeks begin the
    // resampler on multiples of these, where its phase is the same as in a
    // decode from the start.
    uint64_t in_step_, out_step_;
    uint64_t pos_ = 0;       // next frame handed out
    uint64_t made_ = 0;      // output frame of out_'s first frame
    std::vector<int16_t> out_;
    size_t out_at_ = 0;      // frames of out_ already handed out
    bool drained_ = false;   // the resampler gave everything after the source's end
    int64_t end_ = -1;       // output frames once the end was reached
};

}  // namespace quavio::bass
