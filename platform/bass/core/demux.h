// Source-rate PCM out of a container: MP3 frames through a FrameDecoder, or
// WAV samples converted. Output is interleaved 16-bit stereo at the source's
// own rate; frames are counted per channel pair. Platform-free.
#pragma once
#include <stdint.h>

#include <memory>
#include <vector>

#include "platform/bass/core/byte_source.h"
#include "platform/bass/core/frame_decoder.h"
#include "platform/bass/core/mp3_index.h"
#include "platform/bass/core/wav_format.h"

namespace quavio::bass {

enum class ReadStatus { kOk, kWait, kEnd };

class Demux {
public:
    virtual ~Demux() = default;
    virtual uint32_t rate() const = 0;
    // Source frames in the whole stream: exact when *exact, an estimate
    // otherwise; -1 unknown.
    virtual int64_t TotalFrames(bool* exact) = 0;
    // The frame is present (indexed or downloaded) and inside the stream.
    virtual bool CanSeek(uint64_t frame) = 0;
    virtual void Seek(uint64_t frame) = 0;
    // Appends up to max frames; kOk when at least one came, else why not.
    virtual ReadStatus Read(std::vector<int16_t>& out, size_t max) = 0;
    virtual uint64_t SourcePosition() = 0;
    virtual uint64_t AudioStart() = 0;
};

class Mp3Demux final : public Demux {
public:
    // The index must be indexing or done.
    Mp3Demux(ByteSource& src, std::unique_ptr<Mp3Index> index, std::unique_ptr<FrameDecoder> decoder);
    uint32_t rate() const override { return index_->format().sample_rate; }
    int64_t TotalFrames(bool* exact) override;
    bool CanSeek(uint64_t frame) override;
    void Seek(uint64_t frame) override;
    ReadStatus Read(std::vector<int16_t>& out, size_t max) override;
    uint64_t SourcePosition() override;
    uint64_t AudioStart() override { return index_->audio_start(); }

    // Frames decoded and dropped before a seek target (the decoder has no
    // bit reservoir right after a reset).
    static constexpr size_t kPreroll = 3;

private:
    ByteSource& src_;
    std::unique_ptr<Mp3Index> index_;
    std::unique_ptr<FrameDecoder> decoder_;
    uint32_t spf_;
    uint32_t channels_;
    size_t next_frame_ = 0;
    uint64_t emitted_ = 0;  // source frames taken since the reset
    uint64_t base_ = 0;     // source frame of the first sample after the reset
    uint64_t want_ = 0;     // first source frame to deliver
    bool flushed_ = false;
    std::vector<int16_t> pending_;
    size_t pending_at_ = 0;
    std::vector<uint8_t> frame_;
};

class WavDemux final : public Demux {
public:
    WavDemux(ByteSource& src, const WavFormat& format) : src_(src), f_(format) {}
    uint32_t rate() const override { return f_.sample_rate; }
    int64_t TotalFrames(bool* exact) override;
    bool CanSeek(uint64_t frame) override;
    void Seek(uint64_t frame) override { pos_ = frame; }
    ReadStatus Read(std::vector<int16_t>& out, size_t max) override;
    uint64_t SourcePosition() override { return f_.data_offset + pos_ * f_.block_align(); }
    uint64_t AudioStart() override { return f_.data_offset; }

private:
    uint64_t DataEnd(bool* exact);
    ByteSource& src_;
    WavFormat f_;
    uint64_t pos_ = 0;
    std::vector<uint8_t> raw_;
};

}  // namespace quavio::bass
