/*
 * Pulls blocks of samples from a Decoder, converts them with swresample and hands them out through
 * a buffer. Read empties out_ and calls Produce when nothing is left in it; Seek moves the
 * decoder, rebuilds the resampler and leaves it to Read to drop the surplus frames before the
 * target. The sample pair at out_at_ is output frame made_ + out_at_, and code that touches any of
 * the three has to keep that true. Nothing here locks, so calls on one object must not overlap.
 */
#include "platform/bass/core/pcm_stream.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <string.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quavio::bass {

namespace {

// The resampler's filter: a Kaiser window that keeps what folds back from
// above 22 kHz more than 90 dB down (below the 16-bit floor) while the band
// up to 19.8 kHz stays flat.
constexpr int kFilterSize = 48;
// Relative to half the output rate when the source rate is higher: 0.90 of 22,050 Hz is 19,845 Hz.
constexpr double kCutoff = 0.90;
constexpr double kKaiserBeta = 9.0;

}  // namespace

// rate_ is read through the member decoder_, not the moved-from parameter; this relies on the
// class declaring decoder_ before rate_.
PcmStream::PcmStream(std::shared_ptr<ByteSource> src, std::unique_ptr<Decoder> decoder)
    : src_(std::move(src)), decoder_(std::move(decoder)), rate_(static_cast<uint32_t>(decoder_->rate())) {
    // At 48,000 Hz the divisor is 300, so 160 source frames last as long as 147 output frames. At
    // 44,100 Hz both steps are 1.
    uint64_t g = std::gcd<uint64_t>(rate_, kOutRate);
    in_step_ = rate_ / g;
    out_step_ = kOutRate / g;
}

PcmStream::~PcmStream() { swr_free(&swr_); }

std::unique_ptr<PcmStream> PcmStream::Create(std::shared_ptr<ByteSource> src) {
    auto decoder = Decoder::Open(src);
    if (!decoder) return nullptr;
    std::unique_ptr<PcmStream> s(new PcmStream(std::move(src), std::move(decoder)));
    if (!s->ResetResampler()) return nullptr;
    return s;
}

bool PcmStream::ResetResampler() {
    // Starting from a new context drops the filter history, which must not leak across a seek.
    // swr_free also nulls the pointer, so an early return leaves nothing dangling.
    swr_free(&swr_);
    AVChannelLayout in{};
    const AVChannelLayout* from = decoder_->layout();
    // A layout that names no speakers, or an invalid one, is replaced by the default for the
    // channel count.
    if (from->order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(from) == 0)
        av_channel_layout_default(&in, decoder_->channels());
    else if (av_channel_layout_copy(&in, from) < 0)
        return false;
    // Mono plays at its own level on both sides (swresample's matrix would
    // put it 3 dB down on each): it is resampled as mono and doubled.
    mono_ = decoder_->channels() == 1;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO, mono = AV_CHANNEL_LAYOUT_MONO;
    int r = swr_alloc_set_opts2(&swr_, mono_ ? &mono : &stereo, AV_SAMPLE_FMT_S16, kOutRate, &in,
                                static_cast<AVSampleFormat>(decoder_->sample_format()), static_cast<int>(rate_), 0,
                                nullptr);
    av_channel_layout_uninit(&in);
    if (r < 0 || !swr_) return false;
    // Options must be set before swr_init, which builds the filter from them.
    av_opt_set_int(swr_, "filter_size", kFilterSize, 0);
    av_opt_set_double(swr_, "cutoff", kCutoff, 0);
    av_opt_set_int(swr_, "filter_type", SWR_FILTER_TYPE_KAISER, 0);
    av_opt_set_int(swr_, "kaiser_beta", static_cast<int64_t>(kKaiserBeta), 0);
    av_opt_set_int(swr_, "exact_rational", 1, 0);
    av_opt_set_int(swr_, "internal_sample_fmt", AV_SAMPLE_FMT_FLTP, 0);
    return swr_init(swr_) >= 0;
}

int64_t PcmStream::Length(bool* exact) {
    bool ex = false;
    int64_t src = decoder_->Frames(&ex);
    // An exact count from the decoder wins over end_, the count measured by playing to the end; an
    // estimate is used only until end_ is known.
    if (ex || end_ < 0) {
        if (exact) *exact = ex;
        if (src < 0) return -1;
        // Rounds up, so a partial last frame counts: 48,001 frames at 48,000 Hz give 44,101.
        return static_cast<int64_t>((static_cast<uint64_t>(src) * kOutRate + rate_ - 1) / rate_);
    }
    if (exact) *exact = true;
    return end_;
}

bool PcmStream::Seek(uint64_t frame) {
    bool exact = false;
    int64_t len = Length(&exact);
    if (exact && frame >= static_cast<uint64_t>(len)) return false;
    // The resampler starts far enough before the frame that its filter
    // has forgotten the start by then.
    uint64_t start = 0;
    // Example at 48,000 Hz for frame 44,100: the pad is 59 + 16 = 75, the source frame is 48,000,
    // and start rounds down from 47,925 to 47,840, a multiple of 160. made_ becomes 299 * 147 =
    // 43,953, so Read discards 147 frames.
    if (rate_ != kOutRate) {
        double factor = std::min(kOutRate * kCutoff / rate_, kCutoff);
        uint64_t pad = static_cast<uint64_t>(std::ceil(kFilterSize / factor)) + 16;
        uint64_t in = frame * rate_ / kOutRate;
        start = in > pad ? (in - pad) / in_step_ * in_step_ : 0;
    } else {
        start = frame;
    }
    decoder_->Seek(start);
    if (!ResetResampler()) return false;
    made_ = start / in_step_ * out_step_;
    out_.clear();
    out_at_ = 0;
    drained_ = false;
    pos_ = frame;
    return true;
}

bool PcmStream::Produce(ReadStatus* status) {
    const uint8_t* planes[8] = {};
    int n = 0;
    ReadStatus s = decoder_->Read(planes, &n);
    if (s == ReadStatus::kWait) {
        *status = ReadStatus::kWait;
        return false;
    }
    // An upper bound that includes samples held inside the resampler; at the source's end no new
    // input is counted.
    int cap = swr_get_out_samples(swr_, s == ReadStatus::kOk ? n : 0);
    if (cap <= 0) cap = 4096;
    size_t at = out_.size();
    out_.resize(at + static_cast<size_t>(cap) * 2);
    uint8_t* dst = reinterpret_cast<uint8_t*>(out_.data() + at);
    // Null input makes swresample flush what it still holds.
    int got = s == ReadStatus::kOk ? swr_convert(swr_, &dst, cap, planes, n) : swr_convert(swr_, &dst, cap, nullptr, 0);
    // A conversion error counts as no output; at the source's end it therefore also sets drained_,
    // which stops Read from looping.
    got = std::max(got, 0);
    // Mono samples fill the first half of the space and are spread in place. Going backwards keeps
    // unread ones intact: with three samples, the third goes to slots 4 and 5 before the second
    // goes to 2 and 3.
    if (mono_)
        for (int i = got - 1; i >= 0; --i) out_[at + i * 2] = out_[at + i * 2 + 1] = out_[at + i];
    out_.resize(at + static_cast<size_t>(got) * 2);
    if (s == ReadStatus::kEnd && got <= 0) drained_ = true;
    return true;
}

size_t PcmStream::Read(int16_t* dst, size_t n, ReadStatus* status) {
    *status = ReadStatus::kOk;
    size_t done = 0;
    bool exact = false;
    int64_t len = Length(&exact);
    while (done < n) {
        if (exact && pos_ >= static_cast<uint64_t>(len)) {
            *status = ReadStatus::kEnd;
            break;
        }
        size_t have = out_.size() / 2 - out_at_;
        if (have > 0) {
            uint64_t at = made_ + out_at_;
            if (at < pos_) {  // before the wanted frame after a seek
                size_t k = static_cast<size_t>(std::min<uint64_t>(pos_ - at, have));
                out_at_ += k;
                continue;
            }
            size_t k = std::min(n - done, have);
            // The resampler's tail can run past the exact length, so the copy is cut there.
            if (exact) k = static_cast<size_t>(std::min<uint64_t>(k, static_cast<uint64_t>(len) - pos_));
            memcpy(dst + done * 2, out_.data() + out_at_ * 2, k * kOutFrameBytes);
            out_at_ += k;
            done += k;
            pos_ += k;
            continue;
        }
        made_ += out_.size() / 2;
        out_.clear();
        out_at_ = 0;
        if (drained_) {
            if (exact) {
                // The decode came out shorter than its container said: silence to the end.
                size_t k = static_cast<size_t>(std::min<uint64_t>(n - done, static_cast<uint64_t>(len) - pos_));
                memset(dst + done * 2, 0, k * kOutFrameBytes);
                done += k;
                pos_ += k;
                // out_ is empty here, so made_ has to follow pos_ over the silence.
                made_ = pos_;
                continue;
            }
            // From here on Length reports this as exact.
            end_ = static_cast<int64_t>(std::max<uint64_t>(pos_, made_));
            *status = ReadStatus::kEnd;
            break;
        }
        // On kWait the frames already copied are still returned, and pos_ has advanced by them.
        if (!Produce(status)) break;
    }
    return done;
}

}  // namespace quavio::bass
