/*
 * Scans the source for MP3 frames and records the offset and size of each. Extend can be called
 * again and again: it passes the leading tags, finds a first frame, then hops from header to
 * header, keeping its place in scan_ whenever data runs out. FrameAt judges one position and
 * relies on End to tell a source that is still growing from one that has ended.
 */
#include "platform/bass/core/mp3_index.h"

#include <string.h>

namespace quavio::bass {

bool Mp3Index::Read(uint64_t at, uint8_t* dst, size_t n) {
    constexpr size_t kWindow = 64 * 1024;
    if (n > kWindow) return src_.ReadAt(at, dst, n) == n;
    // A window cut short by a growing source is read again once a request goes past its end.
    if (at < cache_at_ || at + n > cache_at_ + cache_.size()) {
        cache_.resize(kWindow);
        cache_.resize(src_.ReadAt(at, cache_.data(), kWindow));
        cache_at_ = at;
        if (cache_.size() < n) return false;
    }
    memcpy(dst, cache_.data() + (at - cache_at_), n);
    return true;
}

uint64_t Mp3Index::End() {
    if (end_known_) return end_;
    uint64_t avail = src_.Available();
    // While bytes still arrive, the end moves and trailing tags cannot be recognised; the result
    // is kept only once the source is complete.
    if (!src_.Complete()) return avail;
    uint8_t tail[256 + 32];
    size_t n = avail < sizeof tail ? static_cast<size_t>(avail) : sizeof tail;
    uint64_t cut = 0;
    if (n > 0 && Read(avail - n, tail, n)) cut = TrailingTagsSize(tail, n, avail);
    end_ = avail - cut;
    end_known_ = true;
    return end_;
}

int Mp3Index::FrameAt(uint64_t at, const MpegHeader* like, MpegHeader* out, bool need_next) {
    uint64_t end = End();
    uint8_t b[4];
    // Too few bytes mean "no" at the real end but "ask again later" before it.
    if (at + 4 > end) return end_known_ ? 0 : -1;
    if (!Read(at, b, 4) || !ParseMpegHeader(b, 4, out)) return 0;
    if (like && !SameStream(*like, *out)) return 0;
    uint64_t next = at + out->frame_bytes;
    // A frame cut off by the known end is refused, which keeps it out of the table.
    if (next > end) return end_known_ ? 0 : -1;
    if (next == end || !need_next) return 1;
    MpegHeader h2;
    if (next + 4 > end) return end_known_ ? 1 : -1;
    if (!Read(next, b, 4) || !ParseMpegHeader(b, 4, &h2)) return 0;
    return SameStream(*out, h2) ? 1 : 0;
}

void Mp3Index::Lock(uint64_t at, const MpegHeader& h) {
    format_ = h;
    audio_start_ = at;
    state_ = State::kIndexing;
    std::vector<uint8_t> frame(h.frame_bytes);
    if (Read(at, frame.data(), frame.size()) && InfoFrame(frame.data(), frame.size(), h, &announced_)) {
        scan_ = at + h.frame_bytes;  // the info frame decodes to silence: not part of the audio
        return;
    }
    scan_ = at;
}

Mp3Index::State Mp3Index::Extend() {
    if (state_ == State::kDone || state_ == State::kFailed) return state_;
    if (!start_known_) {
        uint8_t head[10];
        if (src_.Available() < 10 && !src_.Complete()) return state_;
        uint64_t at = 0;
        // Tags may repeat; an ID3v2 size beyond the file simply ends the search.
        for (int i = 0; i < 8; ++i) {
            if (!Read(at, head, sizeof head)) break;
            uint64_t size = Id3v2Size(head, sizeof head);
            if (size == 0) break;
            // Waits for the whole tag and the ten bytes after it. start_known_ is still false, so
            // the next call walks the tags from the beginning.
            if (!src_.Complete() && at + size + 10 > src_.Available()) return state_;
            at += size;
        }
        scan_ = at;
        start_known_ = true;
    }
    if (state_ == State::kSearching) {
        uint64_t limit = scan_ + kSearchLimit;
        while (true) {
            if (scan_ >= limit) return state_ = State::kFailed;
            MpegHeader h;
            // No format is known yet, so a following header that agrees guards against a chance
            // match.
            int r = FrameAt(scan_, nullptr, &h, true);
            if (r < 0) return state_;
            if (r > 0) {
                Lock(scan_, h);
                break;
            }
            if (end_known_ && scan_ + 4 > End()) return state_ = State::kFailed;
            ++scan_;
        }
    }
    while (true) {
        MpegHeader h;
        // In step, the frame's own header is enough. After garbage the next header must agree too,
        // since stray bytes can look like one.
        int r = FrameAt(scan_, &format_, &h, resyncing_);
        if (r < 0) return state_;
        if (r > 0) {
            offsets_.push_back(scan_);
            sizes_.push_back(h.frame_bytes);
            // frame_bytes is never zero for a parsed header, so the scan always moves on.
            scan_ += h.frame_bytes;
            resyncing_ = false;
            continue;
        }
        if (end_known_ && scan_ + 4 > End()) return state_ = offsets_.empty() ? State::kFailed : State::kDone;
        if (!resyncing_) {
            resyncing_ = true;
            // Marks where the garbage began, so the limit counts from there and starts afresh
            // after each good frame.
            resync_from_ = scan_;
        }
        if (scan_ - resync_from_ > kResyncLimit) {
            if (!src_.Complete()) return state_;  // more data may still be garbage; keep waiting
            return state_ = offsets_.empty() ? State::kFailed : State::kDone;
        }
        ++scan_;
    }
}

}  // namespace quavio::bass
