/*
 * Wraps an ACM conversion stream that turns layer III frames into 16-bit PCM at the same rate and
 * channel count. Open describes both formats to the system, Decode and Flush share Convert, and
 * Reset replaces the stream. has_ is null whenever no stream is open, and Convert then fails.
 */
#include "platform/bass/win/acm_decoder.h"

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <vector>

namespace quavio::bass {

namespace {

class AcmDecoder final : public FrameDecoder {
public:
    explicit AcmDecoder(const MpegHeader& f) : f_(f) {}
    ~AcmDecoder() override { Close(); }

    bool Open() {
        MPEGLAYER3WAVEFORMAT in = {};
        in.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
        in.wfx.nChannels = static_cast<WORD>(f_.channels);
        in.wfx.nSamplesPerSec = f_.sample_rate;
        // Kilobits to bytes: 128 kbps gives 16,000 bytes per second.
        in.wfx.nAvgBytesPerSec = static_cast<DWORD>(f_.bitrate_kbps) * 1000 / 8;
        in.wfx.nBlockAlign = 1;
        in.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
        in.wID = MPEGLAYER3_ID_MPEG;
        in.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
        in.nBlockSize = static_cast<WORD>(f_.frame_bytes);
        in.nFramesPerBlock = 1;
        WAVEFORMATEX out = {};
        out.wFormatTag = WAVE_FORMAT_PCM;
        out.nChannels = static_cast<WORD>(f_.channels);
        out.nSamplesPerSec = f_.sample_rate;
        out.wBitsPerSample = 16;
        out.nBlockAlign = static_cast<WORD>(f_.channels * 2);
        out.nAvgBytesPerSec = f_.sample_rate * out.nBlockAlign;
        // The null driver handle lets ACM search the installed codecs for one that accepts this
        // pair of formats.
        if (acmStreamOpen(&has_, nullptr, &in.wfx, &out, nullptr, 0, 0, 0) != 0) {
            has_ = nullptr;
            return false;
        }
        start_ = true;
        return true;
    }

    bool Reset() override {
        // A fresh stream: the codec keeps no state from before the seek.
        Close();
        return Open();
    }

    bool Decode(const uint8_t* frame, size_t n, std::vector<int16_t>& out) override {
        // Only the first conversion on a new stream carries the start flag; Convert clears start_.
        return Convert(frame, n, start_ ? ACM_STREAMCONVERTF_START : 0, out);
    }

    void Flush(std::vector<int16_t>& out) override {
        // Gives Convert a valid pointer for its zero-length input.
        uint8_t none[4] = {};
        Convert(none, 0, ACM_STREAMCONVERTF_END, out);
    }

private:
    void Close() {
        if (has_) acmStreamClose(has_, 0);
        // Nulling the handle keeps the destructor from closing it twice when Open fails during
        // Reset.
        has_ = nullptr;
    }

    bool Convert(const uint8_t* src, size_t n, DWORD flags, std::vector<int16_t>& out) {
        if (!has_) return false;
        start_ = false;
        pcm_.resize(64 * 1024);
        // ACM takes a non-const source pointer, so the frame is copied into a buffer this object
        // owns.
        in_.assign(src, src + n);
        size_t at = 0;
        // One call may need several rounds when the codec takes part of the input or fills the 64
        // KiB buffer. The limit ends the loop if the codec never settles.
        for (int rounds = 0; rounds < 16; ++rounds) {
            ACMSTREAMHEADER h = {};
            h.cbStruct = sizeof h;
            h.pbSrc = in_.data() + at;
            h.cbSrcLength = static_cast<DWORD>(in_.size() - at);
            h.pbDst = pcm_.data();
            h.cbDstLength = static_cast<DWORD>(pcm_.size());
            // With no input left only a flush goes on, since it has to collect output without
            // feeding anything.
            if (h.cbSrcLength == 0 && !(flags & ACM_STREAMCONVERTF_END)) break;
            if (h.cbSrcLength == 0) h.pbSrc = in_.data();
            if (acmStreamPrepareHeader(has_, &h, 0) != 0) return false;
            MMRESULT r = acmStreamConvert(has_, &h, flags);
            // Comes before the result check so that the header is released on failure too.
            acmStreamUnprepareHeader(has_, &h, 0);
            if (r != 0) return false;
            // Bytes to samples, counting channels separately: 4,608 bytes are 2,304 samples, or
            // 1,152 stereo frames.
            size_t got = h.cbDstLengthUsed / 2;
            const int16_t* s = reinterpret_cast<const int16_t*>(pcm_.data());
            out.insert(out.end(), s, s + got);
            at += h.cbSrcLengthUsed;
            // Done when the codec took everything and did not fill the buffer.
            if (h.cbDstLengthUsed < h.cbDstLength && (at >= in_.size() || h.cbSrcLengthUsed == 0)) break;
        }
        return true;
    }

    MpegHeader f_;
    HACMSTREAM has_ = nullptr;
    bool start_ = true;
    std::vector<uint8_t> in_;
    std::vector<uint8_t> pcm_;
};

}  // namespace

std::unique_ptr<FrameDecoder> OpenAcmDecoder(const MpegHeader& format) {
    auto d = std::make_unique<AcmDecoder>(format);
    if (!d->Open()) return nullptr;
    return d;
}

}  // namespace quavio::bass
