// The engine's demuxing and decoding through FFmpeg over a byte source, on
// whatever bytes a file holds: the decoder (open, length, read, seek) and
// the stream the engine plays (16-bit stereo 44.1 kHz, exact length).
// FFmpeg is Debian's 5.1, not instrumented; the engine's glue is.
extern "C" {
#include <libavutil/samplefmt.h>
}

#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/bass/core/decoder.h"
#include "platform/bass/core/pcm_stream.h"

using namespace quavio::bass;

namespace {

// Reads the samples so a buffer shorter than announced shows under ASan.
uint32_t Touch(const Decoder& d, const uint8_t* const planes[8], int n) {
    int bytes = av_get_bytes_per_sample(AVSampleFormat(d.sample_format()));
    bool planar = av_sample_fmt_is_planar(AVSampleFormat(d.sample_format()));
    uint32_t sum = 0;
    int plane_count = planar ? d.channels() : 1;
    size_t plane_bytes = size_t(n) * size_t(bytes) * size_t(planar ? 1 : d.channels());
    for (int p = 0; p < plane_count; ++p) {
        FUZZ_CHECK(planes[p] != nullptr);
        for (size_t i = 0; i < plane_bytes; i += 61) sum += planes[p][i];
        if (plane_bytes) sum += planes[p][plane_bytes - 1];
    }
    return sum;
}

// Reads up to `calls` times; the frames read. ended tells whether the end came.
int64_t ReadSome(Decoder& d, int calls, bool* ended) {
    *ended = false;
    int64_t got = 0;
    const uint8_t* planes[8] = {};
    for (int i = 0; i < calls; ++i) {
        int n = 0;
        ReadStatus s = d.Read(planes, &n);
        // Memory is complete: nothing can be waited for.
        FUZZ_CHECK(s != ReadStatus::kWait);
        if (s == ReadStatus::kEnd) {
            *ended = true;
            break;
        }
        FUZZ_CHECK(n >= 0);
        (void)Touch(d, planes, n);
        got += n;
    }
    return got;
}

// The stream as the engine plays it: at its end the position is its length.
void PlayStream(const uint8_t* data, size_t size) {
    std::unique_ptr<PcmStream> stream = PcmStream::Create(std::make_shared<MemorySource>(data, size));
    if (!stream) return;
    bool exact = false;
    int64_t length = stream->Length(&exact);
    FUZZ_CHECK(length >= -1);
    std::vector<int16_t> buf(4096 * 2);
    ReadStatus status = ReadStatus::kOk;
    for (int i = 0; i < 64 && status == ReadStatus::kOk; ++i) {
        uint64_t before = stream->position();
        size_t got = stream->Read(buf.data(), 4096, &status);
        FUZZ_CHECK(got <= 4096);
        FUZZ_CHECK(stream->position() == before + got);
        FUZZ_CHECK(status != ReadStatus::kWait);
    }
    if (status == ReadStatus::kEnd && exact) FUZZ_CHECK(int64_t(stream->position()) == stream->Length());
    if (length > 0 && stream->Seek(uint64_t(length) / 3)) {
        FUZZ_CHECK(stream->position() == uint64_t(length) / 3);
        (void)stream->Read(buf.data(), 4096, &status);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto src = std::make_shared<MemorySource>(data, size);
    std::unique_ptr<Decoder> d = Decoder::Open(src);
    if (!d) return 0;
    FUZZ_CHECK(d->rate() > 0);
    FUZZ_CHECK(d->channels() >= 1 && d->channels() <= 8);
    FUZZ_CHECK(av_get_bytes_per_sample(AVSampleFormat(d->sample_format())) > 0);
    bool exact = false;
    int64_t frames = d->Frames(&exact);
    FUZZ_CHECK(frames >= -1);

    bool ended = false;
    (void)ReadSome(*d, 32, &ended);
    d->Seek(frames > 0 ? uint64_t(frames) / 2 : 0);
    (void)ReadSome(*d, 32, &ended);
    d->Seek(uint64_t(1) << 40);
    (void)ReadSome(*d, 4, &ended);
    d->Seek(0);
    (void)ReadSome(*d, 4, &ended);
    d.reset();

    PlayStream(data, size);
    return 0;
}
