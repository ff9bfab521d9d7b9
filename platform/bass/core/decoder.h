// Demuxing and decoding through FFmpeg over a ByteSource: any container and
// codec the build holds, recognised by content. Samples come out at the
// source's own rate and layout, gapless (encoder delay and padding removed)
// and positioned to the sample, also after a seek. Platform-free.
#pragma once
#include <stdint.h>

#include <memory>

#include "platform/bass/core/byte_source.h"

struct AVChannelLayout;

namespace quavio::bass {

enum class ReadStatus { kOk, kWait, kEnd };

class Decoder {
public:
    // nullptr when the source holds no audio stream that decodes.
    static std::unique_ptr<Decoder> Open(std::shared_ptr<ByteSource> src);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    int rate() const;
    int channels() const;
    int sample_format() const;  // an AVSampleFormat
    const AVChannelLayout* layout() const;

    // Samples of the whole stream: exact when *exact (always for a complete
    // source: a download is counted once its last byte is in); an estimate
    // from the container otherwise; -1 unknown.
    int64_t Frames(bool* exact);
    // The next Read starts at this sample.
    void Seek(uint64_t sample);
    // Decodes the next samples: planes[c] (planar) or planes[0] (packed)
    // point at *n samples from the position, valid until the next call.
    ReadStatus Read(const uint8_t* planes[8], int* n);

    uint64_t SourcePosition() const;
    uint64_t AudioStart() const;

    struct Impl;

private:
    explicit Decoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace quavio::bass
