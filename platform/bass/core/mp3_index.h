// The frame table of an MP3 source, built incrementally as bytes arrive:
// tags and the Xing/Info/VBRI frame skipped, garbage between frames
// resynchronised over, a truncated last frame left out. Platform-free.
#pragma once
#include <stdint.h>

#include <vector>

#include "platform/bass/core/byte_source.h"
#include "platform/bass/core/mpeg_frame.h"

namespace quavio::bass {

class Mp3Index {
public:
    enum class State { kSearching, kIndexing, kDone, kFailed };

    explicit Mp3Index(ByteSource& source) : src_(source) {}

    // Indexes what the source holds now; returns the state afterwards.
    State Extend();

    State state() const { return state_; }
    const MpegHeader& format() const { return format_; }  // valid once indexing
    size_t frames() const { return offsets_.size(); }
    uint64_t offset(size_t i) const { return offsets_[i]; }
    uint32_t size(size_t i) const { return sizes_[i]; }
    uint64_t audio_start() const { return audio_start_; }
    // Frame count the info frame announced, 0 when none.
    uint32_t announced_frames() const { return announced_; }

    // Bytes searched for a first frame before the source counts as not MP3.
    static constexpr uint64_t kSearchLimit = 1 << 20;
    // Bytes of garbage between frames crossed before the stream counts as ended.
    static constexpr uint64_t kResyncLimit = 1 << 16;

private:
    bool Read(uint64_t at, uint8_t* dst, size_t n);
    uint64_t End();  // end of audio data as far as known
    // Header at 'at' whose frame fits; with need_next also followed by a
    // consistent header (or by the end).
    // 0 no, 1 yes, -1 not enough data yet.
    int FrameAt(uint64_t at, const MpegHeader* like, MpegHeader* out, bool need_next);
    void Lock(uint64_t at, const MpegHeader& h);

    ByteSource& src_;
    State state_ = State::kSearching;
    bool start_known_ = false;
    uint64_t scan_ = 0;  // next byte to look at
    uint64_t audio_start_ = 0;
    uint64_t resync_from_ = 0;
    bool resyncing_ = false;
    uint64_t end_ = 0;
    bool end_known_ = false;
    MpegHeader format_;
    uint32_t announced_ = 0;
    std::vector<uint8_t> cache_;  // a window of the source, so scanning reads in blocks
    uint64_t cache_at_ = 0;
    std::vector<uint64_t> offsets_;
    std::vector<uint32_t> sizes_;
};

}  // namespace quavio::bass
