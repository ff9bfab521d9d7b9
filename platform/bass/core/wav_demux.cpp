/*
 * Reads PCM frames straight from the byte source and turns them into 16-bit stereo at the source's
 * own rate. DataEnd settles where the samples stop, and the length, seek and read methods all
 * build on it.
 */
#include "platform/bass/core/demux.h"

#include <string.h>

#include <algorithm>

namespace quavio::bass {

// Takes the smaller of the header's end and the source's size. A data size of 0 or 0xFFFFFFFF
// counts as not given; with no source size either, the result is UINT64_MAX, which TotalFrames
// turns into -1.
uint64_t WavDemux::DataEnd(bool* exact) {
    int64_t total = src_.TotalSize();
    bool told = f_.data_bytes != 0 && f_.data_bytes != 0xFFFFFFFFu;
    uint64_t end = told ? f_.data_offset + f_.data_bytes : UINT64_MAX;
    if (total >= 0) end = std::min<uint64_t>(end, static_cast<uint64_t>(total));
    *exact = total >= 0;
    if (!*exact && !told) return UINT64_MAX;
    // Keeps the subtraction in TotalFrames from wrapping when the source ends before its data.
    return end < f_.data_offset ? f_.data_offset : end;
}

int64_t WavDemux::TotalFrames(bool* exact) {
    uint64_t end = DataEnd(exact);
    if (end == UINT64_MAX) return -1;
    return static_cast<int64_t>((end - f_.data_offset) / f_.block_align());
}

bool WavDemux::CanSeek(uint64_t frame) {
    bool exact = false;
    int64_t total = TotalFrames(&exact);
    // The + 1 demands that the whole frame has arrived, not just its first byte.
    uint64_t at = f_.data_offset + (frame + 1) * f_.block_align();
    return (total < 0 || frame < static_cast<uint64_t>(total)) && at <= src_.Available();
}

namespace {

int16_t Sample(const uint8_t* p, uint32_t bits, bool is_float) {
    switch (bits) {
        // 8-bit WAV is unsigned with silence at 128, so 255 becomes 32,512.
        case 8: return static_cast<int16_t>((int(p[0]) - 128) * 256);
        case 16: return static_cast<int16_t>(p[0] | (p[1] << 8));
        // Wider integers keep their top two bytes; the rest is dropped without dither.
        case 24: return static_cast<int16_t>(p[1] | (p[2] << 8));
        default: {
            if (!is_float) return static_cast<int16_t>(p[2] | (p[3] << 8));
            float v;
            memcpy(&v, p, 4);
            if (!(v == v)) v = 0;  // NaN
            v = std::max(-1.0f, std::min(1.0f, v));
            return static_cast<int16_t>(v * 32767.0f);
        }
    }
}

}  // namespace

ReadStatus WavDemux::Read(std::vector<int16_t>& out, size_t max) {
    bool exact = false;
    uint64_t end = DataEnd(&exact);
    uint32_t ba = f_.block_align();
    uint64_t at = SourcePosition();
    uint64_t avail = src_.Available();
    uint64_t limit = std::min(end, avail);
    if (at + ba > limit) {
        bool finished = exact || src_.Complete() || (end != UINT64_MAX && at + ba > end);
        return finished ? ReadStatus::kEnd : ReadStatus::kWait;
    }
    uint64_t frames = std::min<uint64_t>(max, (limit - at) / ba);
    raw_.resize(static_cast<size_t>(frames * ba));
    size_t n = src_.ReadAt(at, raw_.data(), raw_.size()) / ba;
    uint32_t width = f_.bits / 8;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = &raw_[i * ba];
        int16_t l = Sample(p, f_.bits, f_.is_float);
        // Mono is doubled; channels after the second are ignored.
        int16_t r = f_.channels > 1 ? Sample(p + width, f_.bits, f_.is_float) : l;
        out.push_back(l);
        out.push_back(r);
    }
    pos_ += n;
    return n > 0 ? ReadStatus::kOk : ReadStatus::kWait;
}

}  // namespace quavio::bass
