/*
 * Serves decoded stereo samples from any position by feeding indexed MP3 frames to the decoder one
 * at a time. Seek only records where to start; Read then drains the pending samples and refills
 * them from the next frame. Each decoded sample is numbered from base_, so the ones before the
 * wanted position can be dropped. The index is extended along the way, so reading works while the
 * source is still growing.
 */
#include "platform/bass/core/demux.h"

#include <algorithm>

namespace quavio::bass {

Mp3Demux::Mp3Demux(ByteSource& src, std::unique_ptr<Mp3Index> index, std::unique_ptr<FrameDecoder> decoder)
    : src_(src), index_(std::move(index)), decoder_(std::move(decoder)) {
    // The index must already have locked onto a stream: both values come from its format, and both
    // serve as divisors later.
    spf_ = index_->format().samples_per_frame;
    channels_ = index_->format().channels;
}

int64_t Mp3Demux::TotalFrames(bool* exact) {
    // The count is exact only once the index is done. Until then the info frame's count is an
    // estimate, and -1 means unknown.
    index_->Extend();
    *exact = index_->state() == Mp3Index::State::kDone;
    if (*exact) return static_cast<int64_t>(index_->frames()) * spf_;
    if (index_->announced_frames() > 0) return static_cast<int64_t>(index_->announced_frames()) * spf_;
    return -1;
}

bool Mp3Demux::CanSeek(uint64_t frame) {
    index_->Extend();
    return frame < static_cast<uint64_t>(index_->frames()) * spf_;
}

void Mp3Demux::Seek(uint64_t frame) {
    // With 1152 samples per frame, position 5000 lies in frame 4. Decoding starts kPreroll frames
    // earlier, or at frame 0, because an MP3 frame may need bits stored in the frames before it.
    size_t target = static_cast<size_t>(frame / spf_);
    size_t start = target > kPreroll ? target - kPreroll : 0;
    decoder_->Reset();
    next_frame_ = start;
    base_ = static_cast<uint64_t>(start) * spf_;
    emitted_ = 0;
    want_ = frame;
    flushed_ = false;
    pending_.clear();
    pending_at_ = 0;
}

uint64_t Mp3Demux::SourcePosition() {
    if (next_frame_ < index_->frames()) return index_->offset(next_frame_);
    return index_->frames() ? index_->offset(index_->frames() - 1) + index_->size(index_->frames() - 1)
                            : index_->audio_start();
}

ReadStatus Mp3Demux::Read(std::vector<int16_t>& out, size_t max) {
    size_t got = 0;
    ReadStatus why = ReadStatus::kOk;
    while (got < max) {
        size_t avail = (pending_.size() - pending_at_) / channels_;
        if (avail > 0) {
            bool exact = false;
            // Until the index is done there is no upper limit; afterwards samples past the exact
            // total are cut.
            int64_t total = index_->state() == Mp3Index::State::kDone ? TotalFrames(&exact) : -1;
            while (avail > 0 && got < max) {
                uint64_t at = base_ + emitted_;
                const int16_t* s = &pending_[pending_at_];
                if (at >= want_ && (total < 0 || at < static_cast<uint64_t>(total))) {
                    out.push_back(s[0]);
                    // Mono is doubled, so max and got count stereo pairs whatever the source has.
                    out.push_back(channels_ == 2 ? s[1] : s[0]);
                    ++got;
                }
                pending_at_ += channels_;
                ++emitted_;
                --avail;
            }
            continue;
        }
        pending_.clear();
        pending_at_ = 0;
        index_->Extend();
        if (next_frame_ < index_->frames()) {
            uint32_t n = index_->size(next_frame_);
            frame_.resize(n);
            // next_frame_ has not moved yet, so a later call tries the same frame again.
            if (src_.ReadAt(index_->offset(next_frame_), frame_.data(), n) != n) {
                why = ReadStatus::kWait;
                break;
            }
            ++next_frame_;
            decoder_->Decode(frame_.data(), n, pending_);
            // Only whole sample groups stay, or the channels would swap from here on.
            if (pending_.size() % channels_) pending_.resize(pending_.size() - pending_.size() % channels_);
            continue;
        }
        if (index_->state() != Mp3Index::State::kDone) {
            why = index_->state() == Mp3Index::State::kFailed ? ReadStatus::kEnd : ReadStatus::kWait;
            break;
        }
        if (!flushed_) {
            flushed_ = true;
            decoder_->Flush(pending_);
            if (pending_.size() % channels_) pending_.resize(pending_.size() - pending_.size() % channels_);
            continue;
        }
        // The decoder gave fewer samples than the frames hold: silence keeps the length exact.
        bool exact = false;
        uint64_t total = static_cast<uint64_t>(TotalFrames(&exact));
        // Ten frames of 1152 make 11520; if the decoder gave 11000, 520 zeros follow. Longer gaps
        // are filled 4096 at a time.
        if (base_ + emitted_ < total) {
            size_t fill = static_cast<size_t>(std::min<uint64_t>(total - (base_ + emitted_), 4096));
            pending_.assign(fill * channels_, 0);
            continue;
        }
        why = ReadStatus::kEnd;
        break;
    }
    if (pending_at_ == pending_.size()) {
        pending_.clear();
        pending_at_ = 0;
    }
    // Samples already gathered win; the reason for stopping shows when a call yields none.
    return got > 0 ? ReadStatus::kOk : why;
}

}  // namespace quavio::bass
