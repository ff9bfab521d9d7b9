#include "platform/bass/core/pcm_stream.h"

#include <string.h>

#include <algorithm>
#include <cmath>

namespace quavio::bass {

namespace {

// Windowed-sinc interpolation: kTaps source frames around each output
// frame, kPhases tabulated fractional positions.
constexpr int kHalf = 8;
constexpr int kTaps = 2 * kHalf;
constexpr int kPhases = 256;

struct Kernel {
    float w[kPhases + 1][kTaps];
    explicit Kernel(double cutoff) {
        const double pi = 3.14159265358979323846;
        for (int p = 0; p <= kPhases; ++p) {
            double frac = double(p) / kPhases;
            double sum = 0;
            for (int j = 0; j < kTaps; ++j) {
                double x = (j - kHalf + 1) - frac;  // distance from the output point
                double s = x == 0 ? 1.0 : std::sin(pi * cutoff * x) / (pi * cutoff * x);
                double win = 0.5 + 0.5 * std::cos(pi * x / kHalf);
                w[p][j] = static_cast<float>(s * win);
                sum += w[p][j];
            }
            for (int j = 0; j < kTaps; ++j) w[p][j] = static_cast<float>(w[p][j] / sum);
        }
    }
};

const Kernel& KernelFor(uint32_t rate) {
    static const Kernel up(0.95);
    static const Kernel down48(0.95 * 44100.0 / 48000.0);
    static const Kernel down(0.95 * 44100.0 / 96000.0);
    if (rate <= kOutRate) return up;
    return rate <= 48000 ? down48 : down;
}

bool Magic(const uint8_t* p, size_t n, size_t at, const char* m) {
    size_t len = strlen(m);
    return n >= at + len && memcmp(p + at, m, len) == 0;
}

}  // namespace

PcmStream::PcmStream(std::shared_ptr<ByteSource> src, std::unique_ptr<Demux> demux)
    : src_(std::move(src)), demux_(std::move(demux)), rate_(demux_->rate()) {}

PcmStream::Open PcmStream::Create(std::shared_ptr<ByteSource> src, const DecoderFactory& decoders,
                                  std::unique_ptr<PcmStream>* out) {
    // Enough for a WAV header with a long chunk before its data.
    std::vector<uint8_t> buf(64 * 1024);
    uint8_t* head = buf.data();
    size_t n = src->ReadAt(0, head, buf.size());
    bool complete = src->Complete();
    if (n < 12 && !complete) return Open::kNeedMore;
    // Containers we do not play, told apart before the MP3 search could
    // mistake their data for frames.
    if (Magic(head, n, 0, "fLaC") || Magic(head, n, 4, "ftyp") || Magic(head, n, 0, "MAC ") ||
        Magic(head, n, 0, "OggS"))
        return Open::kRefused;
    if (LooksLikeWav(head, n)) {
        WavFormat f;
        if (!ParseWav(head, n, &f)) return n < buf.size() && !complete ? Open::kNeedMore : Open::kRefused;
        out->reset(new PcmStream(src, std::make_unique<WavDemux>(*src, f)));
        return Open::kOk;
    }
    auto index = std::make_unique<Mp3Index>(*src);
    Mp3Index::State s = index->Extend();
    if (s == Mp3Index::State::kFailed) return Open::kRefused;
    // A download opens once a few frames are in (or its end came).
    if (s == Mp3Index::State::kSearching || (s == Mp3Index::State::kIndexing && index->frames() < 4))
        return Open::kNeedMore;
    auto decoder = decoders ? decoders(index->format()) : nullptr;
    if (!decoder) return Open::kRefused;
    auto demux = std::make_unique<Mp3Demux>(*src, std::move(index), std::move(decoder));
    out->reset(new PcmStream(src, std::move(demux)));
    return Open::kOk;
}

int64_t PcmStream::Length(bool* exact) {
    bool ex = false;
    int64_t src = src_total_ >= 0 ? src_total_ : demux_->TotalFrames(&ex);
    if (src_total_ >= 0) ex = true;
    if (exact) *exact = ex;
    if (src < 0) return -1;
    return static_cast<int64_t>((static_cast<uint64_t>(src) * kOutRate + rate_ - 1) / rate_);
}

bool PcmStream::Seek(uint64_t frame) {
    bool exact = false;
    int64_t len = Length(&exact);
    if (exact && frame >= static_cast<uint64_t>(len)) return false;
    uint64_t src = frame * rate_ / kOutRate;
    int64_t start = rate_ == kOutRate ? static_cast<int64_t>(src) : static_cast<int64_t>(src) - kHalf + 1;
    if (start < 0) start = 0;
    if (!demux_->CanSeek(src)) return false;
    demux_->Seek(static_cast<uint64_t>(start));
    buf_.clear();
    base_ = start;
    ended_ = false;
    pos_ = frame;
    return true;
}

int16_t PcmStream::At(int64_t frame, int ch) const {
    int64_t i = frame - base_;
    if (frame < 0 || i < 0 || i >= static_cast<int64_t>(buf_.size() / 2)) return 0;
    return buf_[static_cast<size_t>(i) * 2 + ch];
}

// Makes source frames up to 'upto' (inclusive) present, unless the end or
// missing download data comes first.
bool PcmStream::Fill(int64_t upto, ReadStatus* status) {
    while (base_ + static_cast<int64_t>(buf_.size() / 2) <= upto) {
        if (ended_) return true;  // past the end reads as silence
        ReadStatus s = demux_->Read(buf_, 4096);
        if (s == ReadStatus::kEnd) {
            ended_ = true;
            src_total_ = base_ + static_cast<int64_t>(buf_.size() / 2);
            return true;
        }
        if (s == ReadStatus::kWait) {
            *status = ReadStatus::kWait;
            return false;
        }
    }
    return true;
}

size_t PcmStream::Read(int16_t* dst, size_t n, ReadStatus* status) {
    *status = ReadStatus::kOk;
    size_t done = 0;
    const Kernel& k = KernelFor(rate_);
    while (done < n) {
        bool exact = false;
        int64_t len = Length(&exact);
        if (ended_ || exact) {
            if (len >= 0 && pos_ >= static_cast<uint64_t>(len)) {
                *status = ReadStatus::kEnd;
                break;
            }
        }
        uint64_t t = pos_ * rate_;
        int64_t i = static_cast<int64_t>(t / kOutRate);
        int64_t need = rate_ == kOutRate ? i : i + kHalf;
        if (!Fill(need, status)) break;
        if (ended_) {
            len = Length(&exact);
            if (pos_ >= static_cast<uint64_t>(len)) {
                *status = ReadStatus::kEnd;
                break;
            }
        }
        if (rate_ == kOutRate) {
            dst[done * 2] = At(i, 0);
            dst[done * 2 + 1] = At(i, 1);
        } else {
            int phase = static_cast<int>((t % kOutRate) * kPhases / kOutRate);
            const float* w = k.w[phase];
            float l = 0, r = 0;
            for (int j = 0; j < kTaps; ++j) {
                int64_t f = i + j - kHalf + 1;
                l += w[j] * At(f, 0);
                r += w[j] * At(f, 1);
            }
            dst[done * 2] = static_cast<int16_t>(std::lround(std::max(-32768.0f, std::min(32767.0f, l))));
            dst[done * 2 + 1] = static_cast<int16_t>(std::lround(std::max(-32768.0f, std::min(32767.0f, r))));
        }
        ++done;
        ++pos_;
        // Keep only what the next frames can still use.
        int64_t keep_from = static_cast<int64_t>(pos_ * rate_ / kOutRate) - kHalf;
        if (keep_from - base_ > 8192) {
            size_t drop = static_cast<size_t>(keep_from - base_);
            buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
            base_ += static_cast<int64_t>(drop);
        }
    }
    return done;
}

}  // namespace quavio::bass
